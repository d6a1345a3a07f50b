#pragma once

#include "CoreMinimal.h"
#include "Modules/ModuleInterface.h"

// The import module object: its start-up records the Substrate state.
class FZ9ImportModule : public IModuleInterface
{
public:
	virtual ~FZ9ImportModule() override;

	virtual void StartupModule() override;
	virtual void ShutdownModule() override;
};
