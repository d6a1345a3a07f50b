// Module entry point of the run-time loaded test module.
#include "PluginTestTypes.h"

#include "Modules/ModuleManager.h"

IMPLEMENT_MODULE(FDefaultModuleImpl, CoreUObjectTestPlugin)
