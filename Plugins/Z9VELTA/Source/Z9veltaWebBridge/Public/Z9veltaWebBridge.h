#pragma once

#include "CoreMinimal.h"
#include "Modules/ModuleInterface.h"

class FZ9veltaWebBridgeModule : public IModuleInterface
{
public:
	virtual ~FZ9veltaWebBridgeModule() override;

	virtual void StartupModule() override;
	virtual void ShutdownModule() override;
};
