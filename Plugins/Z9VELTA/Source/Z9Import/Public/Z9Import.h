#pragma once

#include "CoreMinimal.h"
#include "Modules/ModuleInterface.h"

class FZ9ImportModule : public IModuleInterface
{
public:
	virtual ~FZ9ImportModule() override;

	virtual void StartupModule() override;
	virtual void ShutdownModule() override;
};
