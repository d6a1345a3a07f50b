/*
 * Defines the core log category and registers the module, whose startup and shutdown do nothing.
 */
#include "Z9Core.h"

#include "Modules/ModuleManager.h"

DEFINE_LOG_CATEGORY(LogZ9VELTA);

FZ9CoreModule::~FZ9CoreModule() = default;

void FZ9CoreModule::StartupModule()
{
}

void FZ9CoreModule::ShutdownModule()
{
}

IMPLEMENT_MODULE(FZ9CoreModule, Z9Core)
