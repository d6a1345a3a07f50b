// The CoreUObject module: its module object; the object system itself starts on first use.
#include "CoreMinimal.h"
#include "Modules/ModuleManager.h"

IMPLEMENT_MODULE(FDefaultModuleImpl, CoreUObject)
