// The ApplicationCore module's entry point.
#include "Modules/ModuleManager.h"

IMPLEMENT_MODULE(FDefaultModuleImpl, ApplicationCore)
