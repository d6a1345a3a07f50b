// FHttpManager: the requests in flight, advanced by the core ticker on the game thread.
#pragma once

#include "CoreMinimal.h"
#include "HttpFwd.h"

class FCurlHttpRequest;

class HTTP_API FHttpManager
{
public:
	FHttpManager();
	~FHttpManager();
	FHttpManager(const FHttpManager&) = delete;
	FHttpManager& operator=(const FHttpManager&) = delete;

	/** Advances every request in flight; runs completion and progress delegates. */
	bool Tick(float DeltaSeconds);
	/** Cancels every request in flight (their completion delegates run with a failure). */
	UE_STANDIN_ONLY void CancelAll();
	/** Whether the request is in flight. */
	bool IsValidRequest(const IHttpRequest* RequestPtr) const;
	UE_STANDIN_ONLY int32 GetNumRequests() const;

private:
	friend class FCurlHttpRequest;
	bool AddRequest(const TSharedRef<FCurlHttpRequest, ESPMode::ThreadSafe>& Request);
	void CancelRequest(FCurlHttpRequest* Request);

	struct FImpl;
	FImpl* Impl;
};
