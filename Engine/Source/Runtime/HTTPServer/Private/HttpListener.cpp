/*
 * Binds and listens on one port and spreads accepted connections over the server loops.
 * StartListening creates the nonblocking socket and registers an FHttpListenSocket with the accept
 * loop, waiting until that has run. Each readable event there accepts up to a configured number of
 * connections and posts each one to the loop NextConnectionLoop picks, which builds and adds its
 * FHttpConnection. StopListening closes the socket on the accept loop, again waiting, then posts
 * RequestStop for this listener's connections to every loop. The listener and its connections
 * share an FHttpListenerShared holding the router, port, busy count and connection ids.
 */
#include "HttpListener.h"

#include "Containers/StringConv.h"
#include "Logging/LogMacros.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <netinet/in.h>
#include <sys/epoll.h>
#include <sys/socket.h>
#include <unistd.h>

DEFINE_LOG_CATEGORY_STATIC(LogHttpListener, Log, All);

// The listening socket, owned by the accept loop while it is watched.
class FHttpListenSocket : public IHttpPollTarget
{
public:
	// AcceptsPerWake is at least 1, so a configured 0 or a negative value still accepts one
	// connection per event.
	FHttpListenSocket(int InSocket, int32 InAcceptsPerWake, std::shared_ptr<FHttpListenerShared> InShared, FHttpServerLoops& InLoops)
		: Socket(InSocket), AcceptsPerWake(FMath::Max(1, InAcceptsPerWake)), Shared(MoveTemp(InShared)), Loops(InLoops)
	{
	}

	virtual ~FHttpListenSocket() override
	{
		if (Socket >= 0)
		{
			::close(Socket);
		}
	}

	virtual void OnPollEvents(uint32 Events) override
	{
		// As many connections per wake-up as the listener may accept per frame; more wait for the next wake-up.
		for (int32 Index = 0; Index < AcceptsPerWake && Socket >= 0; ++Index)
		{
			// Accepted sockets are nonblocking and close on exec, matching the EAGAIN handling in
			// the connection's read and write paths.
			const int Accepted = ::accept4(Socket, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
			if (Accepted < 0)
			{
				// An empty backlog, an interrupt or a client that gave up before accept ends this
				// wake-up quietly; other errors are logged.
				if (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR && errno != ECONNABORTED)
				{
					UE_LOG(LogHttpListener, Error, TEXT("Error accepting expected connection [%d] %s"), errno, UTF8_TO_TCHAR(std::strerror(errno)));
				}
				return;
			}
			FHttpServerLoop& Target = Loops.NextConnectionLoop();
			// The connection is built on its target loop's thread by a posted task, and the lambda
			// holds its own reference to the shared state.
			Target.Run([&Target, Accepted, SharedState = Shared]()
			{
				Target.AddConnection(std::make_shared<FHttpConnection>(Accepted, Target, SharedState));
			});
		}
	}

	// Run on the accept loop thread by StopListening; Socket -1 then stops OnPollEvents' accept
	// loop and keeps the destructor from closing the socket again.
	void Close(FHttpServerLoop& Loop)
	{
		if (Socket >= 0)
		{
			Loop.Unwatch(Socket);
			::close(Socket);
			Socket = -1;
		}
	}

	int Socket;

private:
	const int32 AcceptsPerWake;
	const std::shared_ptr<FHttpListenerShared> Shared;
	FHttpServerLoops& Loops;
};

namespace
{
	// The address as the engine's config names it: "any", "localhost", or an IPv4 or IPv6 address.
	bool ResolveBindAddress(const FString& Text, sockaddr_storage& OutAddress, socklen_t& OutLength)
	{
		// Zeroing leaves the port, flow info and scope id at 0 until StartListening sets the port.
		std::memset(&OutAddress, 0, sizeof(OutAddress));
		sockaddr_in& V4 = reinterpret_cast<sockaddr_in&>(OutAddress);
		// "any" and "localhost" give IPv4 addresses only; a numeric address is tried as IPv4 first
		// and then as IPv6, so "::1" binds IPv6.
		if (Text.Equals(TEXT("any"), ESearchCase::IgnoreCase))
		{
			V4.sin_family = AF_INET;
			V4.sin_addr.s_addr = htonl(INADDR_ANY);
			OutLength = sizeof(sockaddr_in);
			return true;
		}
		if (Text.Equals(TEXT("localhost"), ESearchCase::IgnoreCase))
		{
			V4.sin_family = AF_INET;
			V4.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
			OutLength = sizeof(sockaddr_in);
			return true;
		}
		const FTCHARToUTF8 Utf8(*Text);
		if (::inet_pton(AF_INET, Utf8.Get(), &V4.sin_addr) == 1)
		{
			V4.sin_family = AF_INET;
			OutLength = sizeof(sockaddr_in);
			return true;
		}
		sockaddr_in6& V6 = reinterpret_cast<sockaddr_in6&>(OutAddress);
		if (::inet_pton(AF_INET6, Utf8.Get(), &V6.sin6_addr) == 1)
		{
			V6.sin6_family = AF_INET6;
			OutLength = sizeof(sockaddr_in6);
			return true;
		}
		return false;
	}

	FString AddressText(const sockaddr_storage& Address, int32 PortNumber)
	{
		char Text[INET6_ADDRSTRLEN] = {};
		if (Address.ss_family == AF_INET6)
		{
			::inet_ntop(AF_INET6, &reinterpret_cast<const sockaddr_in6&>(Address).sin6_addr, Text, sizeof(Text));
			return FString::Printf(TEXT("[%s]:%d"), UTF8_TO_TCHAR(Text), PortNumber);
		}
		::inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in&>(Address).sin_addr, Text, sizeof(Text));
		return FString::Printf(TEXT("%s:%d"), UTF8_TO_TCHAR(Text), PortNumber);
	}
}

FHttpListener::FHttpListener(uint32 InPort, uint32 InBindPort, FHttpServerLoops& InLoops)
	: Port(InPort), BindPort(InBindPort), Loops(InLoops), Router(MakeShared<FHttpRouter>())
{
}

FHttpListener::~FHttpListener()
{
	if (bIsListening)
	{
		StopListening();
	}
}

bool FHttpListener::StartListening()
{
	// Calling again while listening does nothing and reports success.
	if (bIsListening)
	{
		return true;
	}
	const FHttpServerListenerConfig Config = FHttpServerConfig::GetListenerConfig(Port);
	sockaddr_storage Address;
	socklen_t AddressLength = 0;
	if (!ResolveBindAddress(Config.BindAddress, Address, AddressLength))
	{
		UE_LOG(LogHttpListener, Error, TEXT("HttpListener detected invalid bind address (%s:%u)"), *Config.BindAddress, Port);
		return false;
	}
	// Checked before the uint16 cast, which would otherwise wrap, e.g. 65536 to 0.
	if (BindPort > 65535)
	{
		UE_LOG(LogHttpListener, Error, TEXT("HttpListener detected invalid port %u"), BindPort);
		return false;
	}
	if (Address.ss_family == AF_INET6)
	{
		reinterpret_cast<sockaddr_in6&>(Address).sin6_port = htons(static_cast<uint16>(BindPort));
	}
	else
	{
		reinterpret_cast<sockaddr_in&>(Address).sin_port = htons(static_cast<uint16>(BindPort));
	}

	const int Socket = ::socket(Address.ss_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
	if (Socket < 0)
	{
		UE_LOG(LogHttpListener, Error, TEXT("HttpListener - Unable to allocate stream socket"));
		return false;
	}
	if (Config.bReuseAddressAndPort)
	{
		const int Yes = 1;
		::setsockopt(Socket, SOL_SOCKET, SO_REUSEADDR, &Yes, sizeof(Yes));
		::setsockopt(Socket, SOL_SOCKET, SO_REUSEPORT, &Yes, sizeof(Yes));
	}
	if (::bind(Socket, reinterpret_cast<const sockaddr*>(&Address), AddressLength) != 0)
	{
		UE_LOG(LogHttpListener, Error, TEXT("HttpListener unable to bind to %s"), *AddressText(Address, static_cast<int32>(BindPort)));
		::close(Socket);
		return false;
	}
	// The kernel may limit the send buffer, so the value is read back and a smaller one is logged.
	int BufferSize = Config.BufferSize;
	::setsockopt(Socket, SOL_SOCKET, SO_SNDBUF, &BufferSize, sizeof(BufferSize));
	int ActualBufferSize = 0;
	socklen_t OptionLength = sizeof(ActualBufferSize);
	::getsockopt(Socket, SOL_SOCKET, SO_SNDBUF, &ActualBufferSize, &OptionLength);
	if (ActualBufferSize < Config.BufferSize)
	{
		UE_LOG(LogHttpListener, Log, TEXT("HttpListener unable to set desired buffer size (%d): Limited to %d"), Config.BufferSize, ActualBufferSize);
	}
	if (::listen(Socket, Config.ConnectionsBacklogSize) != 0)
	{
		UE_LOG(LogHttpListener, Error, TEXT("HttpListener unable to listen on socket"));
		::close(Socket);
		return false;
	}
	// The bound address is read back so that a BindPort of 0 reports the port the system chose.
	sockaddr_storage Bound;
	socklen_t BoundLength = sizeof(Bound);
	::getsockname(Socket, reinterpret_cast<sockaddr*>(&Bound), &BoundLength);
	BoundPort = ntohs(Bound.ss_family == AF_INET6 ? reinterpret_cast<const sockaddr_in6&>(Bound).sin6_port : reinterpret_cast<const sockaddr_in&>(Bound).sin_port);

	Shared = std::make_shared<FHttpListenerShared>(Router, Port);
	// ListenSocket owns the poll target while the accept loop keeps only a raw pointer to it, so
	// it is reset only after StopListening has unwatched it.
	ListenSocket = std::make_shared<FHttpListenSocket>(Socket, Config.MaxConnectionsAcceptPerFrame, Shared, Loops);
	FHttpServerLoop& AcceptLoop = Loops.GetAcceptLoop();
	// RunAndWait registers the socket on the accept loop thread, so the listener is already
	// accepting when this returns true.
	AcceptLoop.RunAndWait([&AcceptLoop, Watched = ListenSocket]() { AcceptLoop.Watch(Watched->Socket, Watched.get(), EPOLLIN); });
	bIsListening = true;
	UE_LOG(LogHttpListener, Log, TEXT("Created new HttpListener on %s"), *AddressText(Bound, BoundPort));
	return true;
}

void FHttpListener::StopListening()
{
	if (!bIsListening)
	{
		return;
	}
	UE_LOG(LogHttpListener, Log, TEXT("HttpListener stopping listening on port %u"), Port);
	// The port is free when this returns.
	FHttpServerLoop& AcceptLoop = Loops.GetAcceptLoop();
	// The lambda holds its own reference, so the socket object lives until the close has run.
	AcceptLoop.RunAndWait([&AcceptLoop, Closing = ListenSocket]() { Closing->Close(AcceptLoop); });
	ListenSocket.reset();
	// Connections accepted so far are posted to their loops before the close above ran, so these tasks find them.
	for (int32 Index = 0; Index < Loops.Num(); ++Index)
	{
		FHttpServerLoop& Loop = Loops.Get(Index);
		// These tasks are posted without waiting, so connections may still be finishing when
		// StopListening returns; HasPendingConnections reports them.
		Loop.Run([&Loop, Stopping = Shared]()
		{
			for (const std::shared_ptr<FHttpConnection>& Connection : Loop.GetConnections())
			{
				// A loop holds connections of every listener; only this listener's are told to
				// stop, matched by their shared state.
				if (Connection->GetListener() == Stopping.get())
				{
					Connection->RequestStop();
				}
			}
		});
	}
	// Shared is kept, so HasPendingConnections still counts this listener's busy connections after
	// a stop.
	bIsListening = false;
	BoundPort = -1;
}

bool FHttpListener::HasPendingConnections() const
{
	// False before the first StartListening, when no shared state exists yet.
	return Shared && Shared->BusyConnections.load() > 0;
}
