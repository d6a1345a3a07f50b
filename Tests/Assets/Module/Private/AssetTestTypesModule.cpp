// The module of the asset tests' reflected types.
#include "AssetTestTypes.h"
#include "Modules/ModuleManager.h"

IMPLEMENT_MODULE(FDefaultModuleImpl, AssetTestTypes)
