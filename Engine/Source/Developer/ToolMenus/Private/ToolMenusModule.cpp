// The ToolMenus module: drops the menu registry when it shuts down.
#include "Modules/ModuleManager.h"
#include "ToolMenus.h"

class FToolMenusModule : public IModuleInterface
{
public:
	virtual void ShutdownModule() override { UToolMenus::ShutdownRegistry(); }
};

IMPLEMENT_MODULE(FToolMenusModule, ToolMenus)
