#pragma once

#include "CoreMinimal.h"
#include "Modules/ModuleInterface.h"

// The plug-in's runtime module: it carries no feature, and its start-up and shut-down do nothing.
class FZ9RuntimeModule : public IModuleInterface
{
public:
	virtual ~FZ9RuntimeModule() override;

	virtual void StartupModule() override;
	virtual void ShutdownModule() override;
};
