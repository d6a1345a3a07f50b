// FHttpConnection: one accepted connection, a state machine run by its loop: read a request (at most one read per
// readiness event), hand it to the router, wait for the handler's response (from any thread), write it, then wait
// for the next request on a kept-alive connection or close.
#pragma once

#include "CoreMinimal.h"
#include "HttpRouter.h"
#include "HttpServerLoop.h"
#include "HttpServerRequest.h"
#include "HttpServerResponse.h"

#include <atomic>
#include <memory>

// What a listener shares with its connections.
struct FHttpListenerShared
{
	FHttpListenerShared(const TSharedRef<FHttpRouter>& InRouter, uint32 InPort) : Router(InRouter), Port(InPort) {}

	TSharedRef<FHttpRouter> Router;
	const uint32 Port;
	// Connections reading a request, waiting for its handler or writing its response.
	std::atomic<int32> BusyConnections{0};
	std::atomic<uint32> NextConnectionId{0};
};

enum class EHttpConnectionState : uint8
{
	AwaitingRead,
	Reading,
	AwaitingProcessing,
	Writing,
	Destroyed,
};

class FHttpConnection : public IHttpPollTarget, public std::enable_shared_from_this<FHttpConnection>
{
public:
	// Seconds without progress after which a connection reading or writing a request is closed.
	static constexpr double ConnectionTimeout = 5.0;
	// Seconds a kept-alive connection may wait for its next request.
	static constexpr double ConnectionKeepAliveTimeout = 15.0;
	// Largest request head and body read; larger requests get 413.
	static constexpr int32 MaxHeaderBytes = 64 * 1024;
	static constexpr int64 MaxBodyBytes = 64ll * 1024 * 1024;

	FHttpConnection(int InSocket, FHttpServerLoop& InLoop, std::shared_ptr<FHttpListenerShared> InListener);
	virtual ~FHttpConnection() override;

	// Starts watching the socket; loop thread only, like everything below.
	void Begin();
	virtual void OnPollEvents(uint32 Events) override;
	void CheckTimeouts(double Now);
	// The listener stops: an idle or half-read connection closes, one waiting for its handler is answered 503, one
	// writing finishes; each then closes.
	void RequestStop();
	EHttpConnectionState GetState() const { return State; }
	const FHttpListenerShared* GetListener() const { return Listener.get(); }

	// The handler's response to request number RequestNumber; ignored unless that request is still waiting for it.
	void OnProcessed(uint32 RequestNumber, TUniquePtr<FHttpServerResponse> Response);

private:
	void ReadOnce();
	bool ParseHeader(const uint8* Bytes, int32 Count);
	bool ParseBody(const uint8* Bytes, int32 Count);
	bool BuildRequest(const FString& HeaderText);
	bool ValidateRequest();
	void ProcessRequest();
	void BeginWrite(TUniquePtr<FHttpServerResponse> InResponse);
	void ContinueWrite();
	void CompleteWrite();
	void FailRead(EHttpServerResponseCodes Code, const TCHAR* ErrorCode);
	void Destroy(const TCHAR* Reason);
	void SetState(EHttpConnectionState NewState);
	void UpdateWatchedEvents();

	int Socket;
	FHttpServerLoop& Loop;
	const std::shared_ptr<FHttpListenerShared> Listener;
	const uint32 ConnectionId;
	EHttpConnectionState State = EHttpConnectionState::AwaitingRead;
	bool bKeepAlive = true;
	bool bStopRequested = false;
	uint32 LastRequestNumber = 0;
	uint32 WatchedEvents = 0;
	double LastProgress = 0.0;

	// Reading.
	TArray<uint8> HeaderBytes;
	bool bHeaderComplete = false;
	int64 BodyBytesToRead = 0;
	TUniquePtr<FHttpServerRequest> Request;
	EHttpServerResponseCodes ErrorCode = EHttpServerResponseCodes::BadRequest;

	// Writing.
	TUniquePtr<FHttpServerResponse> Response;
	TArray<uint8> ResponseHead;
	int64 HeadWritten = 0;
	int64 BodyWritten = 0;
};
