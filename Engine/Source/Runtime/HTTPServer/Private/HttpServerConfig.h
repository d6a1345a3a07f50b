// Listener and connection settings of the HTTP server, read from the engine ini as the engine reads them.
#pragma once

#include "CoreMinimal.h"

struct FHttpServerListenerConfig
{
	// "any", "localhost" or an IP address.
	FString BindAddress = TEXT("localhost");
	// Send buffer size asked for the listener's sockets.
	int32 BufferSize = 512 * 1024;
	// Length of the queue of connections not yet accepted.
	int32 ConnectionsBacklogSize = 16;
	// Connections accepted each time the listener finds some waiting.
	int32 MaxConnectionsAcceptPerFrame = 1;
	// Lets the port be bound while another socket (or one in TIME_WAIT) holds it.
	bool bReuseAddressAndPort = false;
};

struct FHttpServerConfig
{
	// [HTTPServer.Listeners] Default* keys, then the first ListenerOverrides entry that names the port:
	// +ListenerOverrides=(Port=30011,BindAddress=127.0.0.1,ConnectionsBacklogSize=64,...). An entry without Port= is
	// reported and skipped.
	static FHttpServerListenerConfig GetListenerConfig(uint32 Port);
};
