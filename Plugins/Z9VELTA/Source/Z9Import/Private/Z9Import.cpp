#include "Z9Import.h"

#include "Modules/ModuleManager.h"
#include "Z9SubstrateDetection.h"

FZ9ImportModule::~FZ9ImportModule() = default;

void FZ9ImportModule::StartupModule()
{
	FZ9SubstrateDetection::Initialize();
}

void FZ9ImportModule::ShutdownModule()
{
}

IMPLEMENT_MODULE(FZ9ImportModule, Z9Import)
