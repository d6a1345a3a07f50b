// FHttpManager: a libcurl multi handle driven by the HTTP thread. The game thread hands requests over through a
// command queue; the HTTP thread reports back through tasks posted to the game thread.
#include "HttpManager.h"

#include "Async/Async.h"
#include "CurlHttp.h"

#include <mutex>
#include <thread>
#include <vector>

namespace
{
	using FRequestRef = TSharedRef<FCurlHttpRequest, ESPMode::ThreadSafe>;

	struct FCommand
	{
		bool bCancel = false;
		FCurlHttpRequest* Request = nullptr;
		/** For an added request: the reference the HTTP thread keeps while the transfer runs. */
		TSharedPtr<FCurlHttpRequest, ESPMode::ThreadSafe> Keep;
		FCurlTransfer* Transfer = nullptr;
		uint32 Serial = 0;
	};

	/** A transfer the HTTP thread runs. */
	struct FRunning
	{
		TSharedPtr<FCurlHttpRequest, ESPMode::ThreadSafe> Request;
		FCurlTransfer* Transfer = nullptr;
		uint32 Serial = 0;
	};
}

struct FHttpManager::FImpl
{
	CURLM* Multi = nullptr;
	std::thread Thread;

	// Shared between the threads, under the mutex.
	std::mutex Mutex;
	std::vector<FCommand> Commands;
	bool bStopping = false;

	// HTTP thread only (and the game thread once the HTTP thread has stopped).
	std::vector<FRunning> Running;

	// Game thread only.
	TArray<FRequestRef> Active;

	void Post(FCommand&& Command)
	{
		{
			std::lock_guard<std::mutex> Lock(Mutex);
			Commands.push_back(MoveTemp(Command));
		}
		curl_multi_wakeup(Multi);
	}

	/** HTTP thread: the transfer is over; its request hears of it on the game thread. */
	void Complete(FRunning&& Entry, CURLcode Result)
	{
		FCurlTransfer& T = *Entry.Transfer;
		if (T.EasyHandle)
		{
			long Code = 0;
			if (curl_easy_getinfo(T.EasyHandle, CURLINFO_RESPONSE_CODE, &Code) == CURLE_OK && Code > 0)
			{
				T.StatusCode = static_cast<int32>(Code);
			}
			char* Effective = nullptr;
			if (curl_easy_getinfo(T.EasyHandle, CURLINFO_EFFECTIVE_URL, &Effective) == CURLE_OK && Effective)
			{
				T.EffectiveURL = UTF8_TO_TCHAR(Effective);
			}
			curl_off_t Length = -1;
			if (T.ContentLength == 0 && curl_easy_getinfo(T.EasyHandle, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &Length) == CURLE_OK && Length > 0)
			{
				T.ContentLength = static_cast<uint64>(Length);
			}
			T.ReleaseHandles();
		}
		// The task takes over this thread's reference, so that the request is released on the game thread.
		AsyncTask(ENamedThreads::GameThread, [Request = MoveTemp(Entry.Request), Serial = Entry.Serial, Result]()
		{
			Request->OnFinished(Serial, Result);
		});
	}

	void ThreadMain()
	{
		for (;;)
		{
			std::vector<FCommand> Batch;
			{
				std::lock_guard<std::mutex> Lock(Mutex);
				if (bStopping)
				{
					return;
				}
				Batch.swap(Commands);
			}
			for (FCommand& Command : Batch)
			{
				if (!Command.bCancel)
				{
					FRunning Entry{MoveTemp(Command.Keep), Command.Transfer, Command.Serial};
					if (curl_multi_add_handle(Multi, Entry.Transfer->EasyHandle) != CURLM_OK)
					{
						Complete(MoveTemp(Entry), CURLE_FAILED_INIT);
						continue;
					}
					Running.push_back(MoveTemp(Entry));
					continue;
				}
				for (size_t Index = 0; Index < Running.size(); ++Index)
				{
					if (Running[Index].Request.Get() == Command.Request && Running[Index].Serial == Command.Serial)
					{
						FRunning Entry = MoveTemp(Running[Index]);
						Running.erase(Running.begin() + static_cast<std::ptrdiff_t>(Index));
						curl_multi_remove_handle(Multi, Entry.Transfer->EasyHandle);
						Complete(MoveTemp(Entry), CURLE_ABORTED_BY_CALLBACK);
						break;
					}
				}
			}

			int StillRunning = 0;
			curl_multi_perform(Multi, &StillRunning);
			int Queued = 0;
			while (CURLMsg* Message = curl_multi_info_read(Multi, &Queued))
			{
				if (Message->msg != CURLMSG_DONE)
				{
					continue;
				}
				CURL* Easy = Message->easy_handle;
				const CURLcode Result = Message->data.result;
				for (size_t Index = 0; Index < Running.size(); ++Index)
				{
					if (Running[Index].Transfer->EasyHandle == Easy)
					{
						FRunning Entry = MoveTemp(Running[Index]);
						Running.erase(Running.begin() + static_cast<std::ptrdiff_t>(Index));
						curl_multi_remove_handle(Multi, Easy);
						Complete(MoveTemp(Entry), Result);
						break;
					}
				}
			}
			// Sleeps until a socket is ready, a timer of libcurl's is due, or the game thread posts a command.
			curl_multi_poll(Multi, nullptr, 0, 1000, nullptr);
		}
	}
};

FHttpManager::FHttpManager()
	: Impl(new FImpl)
{
	Impl->Multi = curl_multi_init();
	Impl->Thread = std::thread([this]() { Impl->ThreadMain(); });
}

FHttpManager::~FHttpManager()
{
	{
		std::lock_guard<std::mutex> Lock(Impl->Mutex);
		Impl->bStopping = true;
	}
	curl_multi_wakeup(Impl->Multi);
	Impl->Thread.join();

	// The HTTP thread is gone: its transfers are taken down here.
	for (FRunning& Entry : Impl->Running)
	{
		curl_multi_remove_handle(Impl->Multi, Entry.Transfer->EasyHandle);
	}
	Impl->Running.clear();
	Impl->Commands.clear();
	const TArray<FRequestRef> Remaining = Impl->Active;
	for (const FRequestRef& Request : Remaining)
	{
		Request->FinishCancelledAtShutdown();
	}
	Impl->Active.Empty();
	curl_multi_cleanup(Impl->Multi);
	delete Impl;
}

void FHttpManager::AddRequest(const TSharedRef<FCurlHttpRequest, ESPMode::ThreadSafe>& Request)
{
	Impl->Active.Add(Request);
	FCommand Command;
	Command.Request = &Request.Get();
	Command.Keep = Request;
	Command.Transfer = Request->GetTransfer();
	Command.Serial = Command.Transfer->Serial;
	Impl->Post(MoveTemp(Command));
}

void FHttpManager::CancelRequest(FCurlHttpRequest* Request, uint32 Serial)
{
	FCommand Command;
	Command.bCancel = true;
	Command.Request = Request;
	Command.Serial = Serial;
	Impl->Post(MoveTemp(Command));
}

void FHttpManager::ForgetRequest(const FCurlHttpRequest* Request)
{
	Impl->Active.RemoveAll([Request](const FRequestRef& Entry) { return &Entry.Get() == Request; });
}

void FHttpManager::CancelAll()
{
	const TArray<FRequestRef> Requests = Impl->Active;
	for (const FRequestRef& Request : Requests)
	{
		Request->CancelRequest();
	}
}

bool FHttpManager::IsValidRequest(const IHttpRequest* RequestPtr) const
{
	return Impl->Active.ContainsByPredicate([RequestPtr](const FRequestRef& Entry) { return static_cast<const IHttpRequest*>(&Entry.Get()) == RequestPtr; });
}

int32 FHttpManager::GetNumRequests() const
{
	return Impl->Active.Num();
}

bool FHttpManager::Tick(float DeltaSeconds)
{
	return true;
}
