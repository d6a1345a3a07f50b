// IHttpRequest: one HTTP request, its delegates and status.
#pragma once

#include "CoreMinimal.h"
#include "Delegates/Delegate.h"
#include "HttpFwd.h"
#include "Interfaces/IHttpBase.h"

namespace EHttpRequestStatus
{
	enum Type
	{
		NotStarted,
		Processing,
		Failed,
		Succeeded,
	};

	inline const TCHAR* ToString(const Type Value)
	{
		switch (Value)
		{
		case NotStarted: return TEXT("NotStarted");
		case Processing: return TEXT("Processing");
		case Failed: return TEXT("Failed");
		case Succeeded: return TEXT("Succeeded");
		}
		return TEXT("Unknown");
	}

	inline bool IsFinished(const Type Value) { return Value == Failed || Value == Succeeded; }
}

enum class EHttpFailureReason : uint8
{
	None,
	ConnectionError,
	Cancelled,
	TimedOut,
	Other,
};

/** Called once on the game thread when the request has finished; bConnectedSuccessfully is false (and the response null) when no reply arrived. */
DECLARE_DELEGATE_ThreeParams(FHttpRequestCompleteDelegate, FHttpRequestPtr /*Request*/, FHttpResponsePtr /*Response*/, bool /*bConnectedSuccessfully*/);
/** Called on the game thread while bytes move, with the totals sent and received so far. */
DECLARE_DELEGATE_ThreeParams(FHttpRequestProgressDelegate64, FHttpRequestPtr /*Request*/, uint64 /*BytesSent*/, uint64 /*BytesReceived*/);
DECLARE_DELEGATE_ThreeParams(FHttpRequestHeaderReceivedDelegate, FHttpRequestPtr /*Request*/, const FString& /*HeaderName*/, const FString& /*NewHeaderValue*/);

class HTTP_API IHttpRequest : public IHttpBase, public TSharedFromThis<IHttpRequest, ESPMode::ThreadSafe>
{
public:
	virtual FString GetVerb() const = 0;
	virtual void SetVerb(const FString& Verb) = 0;
	virtual void SetURL(const FString& URL) = 0;
	virtual void SetContent(const TArray<uint8>& ContentPayload) = 0;
	virtual void SetContent(TArray<uint8>&& ContentPayload) = 0;
	/** The text as UTF-8 bytes. */
	virtual void SetContentAsString(const FString& ContentString) = 0;
	/** Sends the file as the body, read while the request runs; false when it cannot be opened. */
	virtual bool SetContentAsStreamedFile(const FString& Filename) = 0;
	/** Sets (or replaces) a header; the first setting of a name fixes its place in the header order. */
	virtual void SetHeader(const FString& HeaderName, const FString& HeaderValue) = 0;
	/** Appends to a header's value, separated by ", ". */
	virtual void AppendToHeader(const FString& HeaderName, const FString& AdditionalHeaderValue) = 0;
	/** Total time limit in seconds (0: none, the default). */
	virtual void SetTimeout(float InTimeoutSecs) = 0;
	virtual void ClearTimeout() = 0;

	/** Starts the request; false (and the completion delegate called with a failure) when it cannot start. */
	virtual bool ProcessRequest() = 0;
	virtual FHttpRequestCompleteDelegate& OnProcessRequestComplete() = 0;
	virtual FHttpRequestProgressDelegate64& OnRequestProgress64() = 0;
	virtual FHttpRequestHeaderReceivedDelegate& OnHeaderReceived() = 0;
	/** Stops the request; the completion delegate runs with a failure. */
	virtual void CancelRequest() = 0;

	virtual EHttpRequestStatus::Type GetStatus() const = 0;
	virtual EHttpFailureReason GetFailureReason() const = 0;
	/** The response while bytes arrive and after success; null before, and after a failure. */
	virtual const FHttpResponsePtr GetResponse() const = 0;
	virtual void Tick(float DeltaSeconds) = 0;
	virtual float GetElapsedTime() const = 0;
};
