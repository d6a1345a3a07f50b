#pragma once

#include "CoreMinimal.h"
#include "HttpRouteHandle.h"
#include "Logging/LogMacros.h"
#include "Templates/SharedPointer.h"

class IHttpRouter;

Z9VELTAWEBBRIDGE_API DECLARE_LOG_CATEGORY_EXTERN(LogZ9Mcp, Log, All);
Z9VELTAWEBBRIDGE_API DECLARE_LOG_CATEGORY_EXTERN(LogZ9McpHandler, Log, All);

/** HTTP end of the local MCP server: "/health", "/sse" and "/mcp" on the engine's HTTP server, loopback only. */
class Z9VELTAWEBBRIDGE_API FZ9McpServer
{
public:
	FZ9McpServer() = default;
	FZ9McpServer(const FZ9McpServer& Other) = default;
	FZ9McpServer& operator=(const FZ9McpServer& Other) = default;
	~FZ9McpServer();

	/** Binds the routes on the port and starts listening; true when running afterwards. */
	bool Start(uint32 InPort);
	/** Unbinds the routes and stops the engine's listeners. */
	void Stop();

	uint32 GetPort() const { return Port; }
	bool IsRunning() const { return bRunning; }

private:
	void RegisterRoutes();
	void UnbindRoutes();

	TSharedPtr<IHttpRouter> Router;
	TArray<FHttpRouteHandle> RouteHandles;
	uint32 Port = 0;
	bool bRunning = false;
	/** The [HTTPServer.Listeners] ListenerOverrides entry Start added to bind the port to the loopback interface. */
	FString ListenerOverride;
};
