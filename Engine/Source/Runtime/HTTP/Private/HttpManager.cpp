// FHttpManager: a libcurl multi handle advanced from the core ticker; completions run on the game thread.
#include "HttpManager.h"

#include "CurlHttp.h"

struct FHttpManager::FImpl
{
	CURLM* Multi = nullptr;
	TArray<TSharedRef<FCurlHttpRequest, ESPMode::ThreadSafe>> Active;

	int32 IndexOf(const IHttpRequest* Request) const
	{
		return Active.IndexOfByPredicate([Request](const TSharedRef<FCurlHttpRequest, ESPMode::ThreadSafe>& Entry) { return &Entry.Get() == Request; });
	}
};

FHttpManager::FHttpManager()
	: Impl(new FImpl)
{
	Impl->Multi = curl_multi_init();
}

FHttpManager::~FHttpManager()
{
	CancelAll();
	curl_multi_cleanup(Impl->Multi);
	delete Impl;
}

bool FHttpManager::AddRequest(const TSharedRef<FCurlHttpRequest, ESPMode::ThreadSafe>& Request)
{
	FString Error;
	if (!Request->SetupEasyHandle(Error))
	{
		UE_LOG(LogHttp, Warning, TEXT("Could not start the request: %s"), *Error);
		Request->Finish(CURLE_FAILED_INIT);
		return false;
	}
	if (curl_multi_add_handle(Impl->Multi, Request->GetEasyHandle()) != CURLM_OK)
	{
		Request->Finish(CURLE_FAILED_INIT);
		return false;
	}
	Impl->Active.Add(Request);
	return true;
}

void FHttpManager::CancelRequest(FCurlHttpRequest* Request)
{
	const int32 Index = Impl->IndexOf(Request);
	if (Index == INDEX_NONE)
	{
		return;
	}
	const TSharedRef<FCurlHttpRequest, ESPMode::ThreadSafe> Kept = Impl->Active[Index];
	Impl->Active.RemoveAt(Index);
	curl_multi_remove_handle(Impl->Multi, Kept->GetEasyHandle());
	Kept->Finish(CURLE_ABORTED_BY_CALLBACK, EHttpFailureReason::Cancelled);
}

void FHttpManager::CancelAll()
{
	while (Impl->Active.Num() > 0)
	{
		CancelRequest(&Impl->Active.Last().Get());
	}
}

bool FHttpManager::IsValidRequest(const IHttpRequest* RequestPtr) const
{
	return Impl->IndexOf(RequestPtr) != INDEX_NONE;
}

int32 FHttpManager::GetNumRequests() const
{
	return Impl->Active.Num();
}

bool FHttpManager::Tick(float DeltaSeconds)
{
	if (Impl->Active.Num() == 0)
	{
		return true;
	}
	int Running = 0;
	curl_multi_perform(Impl->Multi, &Running);

	// Delegates may start or cancel requests: work on a copy.
	const TArray<TSharedRef<FCurlHttpRequest, ESPMode::ThreadSafe>> Snapshot = Impl->Active;
	for (const TSharedRef<FCurlHttpRequest, ESPMode::ThreadSafe>& Request : Snapshot)
	{
		if (IsValidRequest(&Request.Get()))
		{
			Request->DispatchTransferEvents();
		}
	}

	int Queued = 0;
	while (CURLMsg* Message = curl_multi_info_read(Impl->Multi, &Queued))
	{
		if (Message->msg != CURLMSG_DONE)
		{
			continue;
		}
		FCurlHttpRequest* Raw = nullptr;
		curl_easy_getinfo(Message->easy_handle, CURLINFO_PRIVATE, &Raw);
		const CURLcode Result = Message->data.result;
		const int32 Index = Impl->IndexOf(Raw);
		if (Index == INDEX_NONE)
		{
			continue;
		}
		const TSharedRef<FCurlHttpRequest, ESPMode::ThreadSafe> Kept = Impl->Active[Index];
		Impl->Active.RemoveAt(Index);
		curl_multi_remove_handle(Impl->Multi, Kept->GetEasyHandle());
		Kept->DispatchTransferEvents();
		Kept->Finish(Result);
	}
	return true;
}
