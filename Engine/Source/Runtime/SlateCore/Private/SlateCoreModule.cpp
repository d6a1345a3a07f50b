// The SlateCore module's entry point and the Slate log categories.
#include "Modules/ModuleManager.h"
#include "SlateGlobals.h"

DEFINE_LOG_CATEGORY(LogSlate);
DEFINE_LOG_CATEGORY(LogSlateStyle);

IMPLEMENT_MODULE(FDefaultModuleImpl, SlateCore)
