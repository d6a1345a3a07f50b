#include "Z9Import.h"

#include "Modules/ModuleManager.h"

FZ9ImportModule::~FZ9ImportModule() = default;

void FZ9ImportModule::StartupModule()
{
}

void FZ9ImportModule::ShutdownModule()
{
}

IMPLEMENT_MODULE(FZ9ImportModule, Z9Import)
