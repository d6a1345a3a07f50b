#include "Z9veltaWebBridge.h"

#include "Logging/LogMacros.h"
#include "Modules/ModuleManager.h"
#include "Z9McpServer.h"
#include "Z9veltaWebBridgeStyle.h"

namespace
{
	constexpr uint32 McpServerPort = 30011;
}

FZ9veltaWebBridgeModule::FZ9veltaWebBridgeModule() = default;

FZ9veltaWebBridgeModule::~FZ9veltaWebBridgeModule() = default;

FZ9veltaWebBridgeModule& FZ9veltaWebBridgeModule::Get()
{
	return FModuleManager::LoadModuleChecked<FZ9veltaWebBridgeModule>(TEXT("Z9veltaWebBridge"));
}

void FZ9veltaWebBridgeModule::StartupModule()
{
	FZ9veltaWebBridgeStyle::Initialize();
	FZ9veltaWebBridgeStyle::ReloadTextures();

	McpServer = MakeUnique<FZ9McpServer>();
	if (!McpServer->Start(McpServerPort))
	{
		UE_LOG(LogTemp, Warning, TEXT("Z9 MCP: failed to start server on port 30011 (port in use? firewall?). Other plugin functionality is unaffected."));
		McpServer.Reset();
	}
	else
	{
		UE_LOG(LogTemp, Display, TEXT("Z9 MCP: server listening on http://127.0.0.1:30011/sse"));
	}
}

void FZ9veltaWebBridgeModule::ShutdownModule()
{
	if (McpServer.IsValid())
	{
		McpServer->Stop();
		McpServer.Reset();
	}
	FZ9veltaWebBridgeStyle::Shutdown();
}

IMPLEMENT_MODULE(FZ9veltaWebBridgeModule, Z9veltaWebBridge)
