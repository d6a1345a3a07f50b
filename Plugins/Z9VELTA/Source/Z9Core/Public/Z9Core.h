#pragma once

#include "CoreMinimal.h"
#include "Modules/ModuleInterface.h"

// The core module object; everything the core does starts from its engine subsystem, not from here.
class FZ9CoreModule : public IModuleInterface
{
public:
	virtual ~FZ9CoreModule() override;

	virtual void StartupModule() override;
	virtual void ShutdownModule() override;
};
