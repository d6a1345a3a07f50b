#pragma once

#include "CoreMinimal.h"
#include "Modules/ModuleInterface.h"

/** Log category of the core subsystem, the web-service client and the 7-Zip helper. */
Z9CORE_API DECLARE_LOG_CATEGORY_EXTERN(LogZ9VELTA, Log, All);

// The core module object; everything the core does starts from its engine subsystem, not from here.
class FZ9CoreModule : public IModuleInterface
{
public:
	virtual ~FZ9CoreModule() override;

	virtual void StartupModule() override;
	virtual void ShutdownModule() override;
};
