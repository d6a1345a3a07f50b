#pragma once

#include "CoreMinimal.h"
#include "Modules/ModuleInterface.h"
#include "Templates/UniquePtr.h"

class FZ9McpServer;

/** The editor module of the web bridge: style set and MCP server, started and stopped with the editor. */
class Z9VELTAWEBBRIDGE_API FZ9veltaWebBridgeModule : public IModuleInterface
{
public:
	FZ9veltaWebBridgeModule();
	virtual ~FZ9veltaWebBridgeModule() override;

	virtual void StartupModule() override;
	virtual void ShutdownModule() override;

	/** The module object, loaded through the module manager by the name "Z9veltaWebBridge". */
	static FZ9veltaWebBridgeModule& Get();

private:
	/** Empty when its start failed. */
	TUniquePtr<FZ9McpServer> McpServer;
};
