// IHttpRequest: one HTTP request, its delegates and status.
#pragma once

#include "CoreMinimal.h"
#include "Delegates/Delegate.h"
#include "Interfaces/IHttpBase.h"
#include "Templates/SharedPointer.h"

class FArchive;
class IHttpRequest;
class IHttpResponse;

using FHttpRequestPtr = TSharedPtr<IHttpRequest, ESPMode::ThreadSafe>;
using FHttpRequestRef = TSharedRef<IHttpRequest, ESPMode::ThreadSafe>;
using FHttpResponsePtr = TSharedPtr<IHttpResponse, ESPMode::ThreadSafe>;
using FHttpResponseRef = TSharedRef<IHttpResponse, ESPMode::ThreadSafe>;

/**
 * Called once on the game thread when the request has finished. bConnectedSuccessfully is false when no complete
 * reply arrived; the response is then null, or the part of the reply that came before the failure.
 */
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
	/**
	 * The response body goes into Stream as it arrives (Serialize is called on the HTTP thread); the response's
	 * content then stays empty. A stream in error after a write fails the request. False while the request runs.
	 */
	virtual bool SetResponseBodyReceiveStream(TSharedRef<FArchive> Stream) = 0;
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
	/** Stops the request: the body stream gets nothing more, and the completion delegate runs later with a failure. */
	virtual void CancelRequest() = 0;

	/**
	 * The response from its headers on (while bytes arrive) and after success; null before the headers, and after
	 * the completion delegate of a failed request has run.
	 */
	virtual const FHttpResponsePtr GetResponse() const = 0;
	virtual void Tick(float DeltaSeconds) = 0;
	virtual float GetElapsedTime() const = 0;
};
