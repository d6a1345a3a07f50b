#include "Z9Runtime.h"

#include "Modules/ModuleManager.h"

FZ9RuntimeModule::~FZ9RuntimeModule() = default;

void FZ9RuntimeModule::StartupModule()
{
}

void FZ9RuntimeModule::ShutdownModule()
{
}

IMPLEMENT_MODULE(FZ9RuntimeModule, Z9Runtime)
