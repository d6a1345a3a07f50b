// FHttpListener: the listening socket of one port and its router. Started, stopped and asked on the game thread;
// its socket is watched by the module's accept loop, and the connections it accepts are spread over the loops.
#pragma once

#include "CoreMinimal.h"
#include "HttpConnection.h"
#include "HttpRouter.h"
#include "HttpServerConfig.h"
#include "HttpServerLoop.h"

#include <memory>

class FHttpListenSocket;

class FHttpListener
{
public:
	// Port: the port asked for (and named in the configuration); BindPort: the one bound (0: any free port).
	FHttpListener(uint32 InPort, uint32 InBindPort, FHttpServerLoops& InLoops);
	~FHttpListener();

	// Binds and listens as the configuration for the port says; false (with an Error line) when that fails.
	bool StartListening();
	void StopListening();
	bool IsListening() const { return bIsListening; }
	// Whether a connection is reading a request, waiting for its handler or writing its response.
	bool HasPendingConnections() const;
	TSharedPtr<IHttpRouter> GetRouter() const { return Router; }
	int32 GetBoundPort() const { return BoundPort; }

private:
	const uint32 Port;
	const uint32 BindPort;
	FHttpServerLoops& Loops;
	const TSharedRef<FHttpRouter> Router;
	std::shared_ptr<FHttpListenerShared> Shared;
	std::shared_ptr<FHttpListenSocket> ListenSocket;
	bool bIsListening = false;
	int32 BoundPort = -1;
};
