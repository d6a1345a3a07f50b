#include "Z9veltaWebBridge.h"

#include "Modules/ModuleManager.h"

FZ9veltaWebBridgeModule::~FZ9veltaWebBridgeModule() = default;

void FZ9veltaWebBridgeModule::StartupModule()
{
}

void FZ9veltaWebBridgeModule::ShutdownModule()
{
}

IMPLEMENT_MODULE(FZ9veltaWebBridgeModule, Z9veltaWebBridge)
