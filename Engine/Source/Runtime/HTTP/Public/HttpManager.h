// FHttpManager: the requests in flight. libcurl runs them on an HTTP thread of its own; their delegates run on the
// game thread, as tasks the HTTP thread posts there.
#pragma once

#include "CoreMinimal.h"
#include "HttpFwd.h"

class FCurlHttpRequest;

class HTTP_API FHttpManager
{
public:
	/** Starts the HTTP thread. */
	FHttpManager();
	/** Stops the HTTP thread; requests still in flight complete at once with a cancelled failure. */
	~FHttpManager();
	FHttpManager(const FHttpManager&) = delete;
	FHttpManager& operator=(const FHttpManager&) = delete;

	/** Nothing to do on the game thread's tick: completions and progress arrive as posted tasks. */
	bool Tick(float DeltaSeconds);
	/** Cancels every request in flight (their completion delegates run later with a cancelled failure). */
	UE_STANDIN_ONLY void CancelAll();
	/** Whether the request is in flight (started and its completion not yet run). */
	bool IsValidRequest(const IHttpRequest* RequestPtr) const;
	UE_STANDIN_ONLY int32 GetNumRequests() const;

private:
	friend class FCurlHttpRequest;
	/** Game thread: hands a request whose easy handle is set up to the HTTP thread. */
	void AddRequest(const TSharedRef<FCurlHttpRequest, ESPMode::ThreadSafe>& Request);
	/** Game thread: asks the HTTP thread to stop that run of the request. */
	void CancelRequest(FCurlHttpRequest* Request, uint32 Serial);
	/** Game thread: the request's completion is running; it is no longer in flight. */
	void ForgetRequest(const FCurlHttpRequest* Request);

	struct FImpl;
	FImpl* Impl;
};
