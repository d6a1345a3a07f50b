// FCurlHttpRequest and FCurlHttpResponse: IHttpRequest and IHttpResponse over one libcurl easy handle, which the
// HTTP thread drives; everything a request's owner sees changes on the game thread only.
#pragma once

#include "CoreMinimal.h"
#include "HAL/CriticalSection.h"
#include "Interfaces/IHttpRequest.h"
#include "Interfaces/IHttpResponse.h"
#include "Serialization/Archive.h"
#include "Templates/UniquePtr.h"

#include <atomic>
#include <cstdio>
#include <curl/curl.h>

HTTP_API DECLARE_LOG_CATEGORY_EXTERN(LogHttp, Warning, All);

class FCurlHttpResponse final : public IHttpResponse
{
public:
	FCurlHttpResponse(const FString& InURL, const FString& InEffectiveURL) : URL(InURL), EffectiveURL(InEffectiveURL) {}

	virtual FString GetURL() const override { return URL; }
	virtual const FString& GetEffectiveURL() const override { return EffectiveURL; }
	virtual EHttpRequestStatus::Type GetStatus() const override { return Status; }
	virtual EHttpFailureReason GetFailureReason() const override { return FailureReason; }
	virtual FString GetURLParameter(const FString& ParameterName) const override;
	virtual FString GetHeader(const FString& HeaderName) const override;
	virtual TArray<FString> GetAllHeaders() const override;
	virtual FString GetContentType() const override { return GetHeader(TEXT("Content-Type")); }
	virtual uint64 GetContentLength() const override { return ContentLength; }
	virtual const TArray<uint8>& GetContent() const override { return Content; }
	virtual int32 GetResponseCode() const override { return ResponseCode; }
	virtual FString GetContentAsString() const override;

private:
	friend class FCurlHttpRequest;

	FString URL;
	FString EffectiveURL;
	EHttpRequestStatus::Type Status = EHttpRequestStatus::Processing;
	EHttpFailureReason FailureReason = EHttpFailureReason::None;
	int32 ResponseCode = 0;
	/** Header names (as first received) to values; a repeated header's values are joined by ", ". */
	TMap<FString, FString> Headers;
	TArray<uint8> Content;
	uint64 ContentLength = 0;
};

/**
 * The state of one run of a request that the HTTP thread owns while the transfer goes on: the easy handle and
 * what libcurl's callbacks collect. The game thread reads it only in the tasks the HTTP thread posts to it.
 */
struct FCurlTransfer
{
	~FCurlTransfer();
	/** Frees the easy handle and its lists (the handle must be out of the multi handle). */
	void ReleaseHandles();

	class FCurlHttpRequest* Owner = nullptr;
	/** The run of the request this transfer belongs to. */
	uint32 Serial = 0;
	CURL* EasyHandle = nullptr;
	curl_slist* HeaderList = nullptr;
	curl_slist* ConnectToList = nullptr;
	char ErrorBuffer[CURL_ERROR_SIZE] = {};
	std::FILE* UploadFile = nullptr;

	// Filled by the header callback. Headers of redirect replies are passed over, as the engine does.
	bool bRedirected = false;
	int32 StatusCode = 0;
	TMap<FString, FString> Headers;
	/** Each header line as received, for the header-received delegate. */
	TArray<TPair<FString, FString>> HeaderEvents;
	int32 PublishedHeaderEvents = 0;
	uint64 ContentLength = 0;
	FString EffectiveURL;
	/** Whether a final reply's headers have been received. */
	bool bHasResponse = false;

	// Filled by the body callback: the body (when there is no stream) and the byte counts.
	TArray<uint8> Body;
	bool bBodyReserved = false;
	std::atomic<uint64> BytesReceived{0};
	std::atomic<uint64> BytesSent{0};
	/** A progress task is waiting on the game thread; later changes are reported by it. */
	std::atomic<bool> bProgressPosted{false};

	/** The body stream; cleared (under the lock) when the request is cancelled. */
	FCriticalSection StreamLock;
	TSharedPtr<FArchive> Stream;
	bool bUsesStream = false;
};

class FCurlHttpRequest final : public IHttpRequest
{
public:
	FCurlHttpRequest();
	virtual ~FCurlHttpRequest() override;

	virtual FString GetURL() const override { return URL; }
	virtual const FString& GetEffectiveURL() const override { return EffectiveURL; }
	virtual FString GetURLParameter(const FString& ParameterName) const override;
	virtual FString GetHeader(const FString& HeaderName) const override;
	virtual TArray<FString> GetAllHeaders() const override;
	virtual FString GetContentType() const override { return GetHeader(TEXT("Content-Type")); }
	virtual uint64 GetContentLength() const override;
	virtual const TArray<uint8>& GetContent() const override { return Payload; }

	virtual FString GetVerb() const override { return Verb; }
	virtual void SetVerb(const FString& InVerb) override;
	virtual void SetURL(const FString& InURL) override;
	virtual void SetContent(const TArray<uint8>& ContentPayload) override;
	virtual void SetContent(TArray<uint8>&& ContentPayload) override;
	virtual void SetContentAsString(const FString& ContentString) override;
	virtual bool SetContentAsStreamedFile(const FString& Filename) override;
	virtual bool SetResponseBodyReceiveStream(TSharedRef<FArchive> Stream) override;
	virtual void SetHeader(const FString& HeaderName, const FString& HeaderValue) override;
	virtual void AppendToHeader(const FString& HeaderName, const FString& AdditionalHeaderValue) override;
	virtual void SetTimeout(float InTimeoutSecs) override { TimeoutSeconds = InTimeoutSecs; }
	virtual void ClearTimeout() override { TimeoutSeconds = 0.0f; }

	virtual bool ProcessRequest() override;
	virtual FHttpRequestCompleteDelegate& OnProcessRequestComplete() override { return CompleteDelegate; }
	virtual FHttpRequestProgressDelegate64& OnRequestProgress64() override { return ProgressDelegate; }
	virtual FHttpRequestHeaderReceivedDelegate& OnHeaderReceived() override { return HeaderDelegate; }
	virtual void CancelRequest() override;

	virtual EHttpRequestStatus::Type GetStatus() const override { return Status.load(); }
	virtual EHttpFailureReason GetFailureReason() const override { return FailureReason; }
	virtual const FHttpResponsePtr GetResponse() const override { return Response; }
	virtual void Tick(float DeltaSeconds) override {}
	virtual float GetElapsedTime() const override;

	// Used by the manager.
	FCurlTransfer* GetTransfer() const { return Transfer.Get(); }
	/** Game thread: the final reply's headers have come (posted by the HTTP thread). */
	void OnHeadersReceived(uint32 Serial);
	/** Game thread: bytes moved (posted by the HTTP thread). */
	void OnProgress(uint32 Serial);
	/** Game thread: the transfer ended with libcurl's result; fires the completion delegate. */
	void OnFinished(uint32 Serial, CURLcode Result);
	/** Game thread, at shut-down, after the HTTP thread has stopped: ends the request as cancelled. */
	void FinishCancelledAtShutdown();

private:
	/** Builds the easy handle from the request; false with a reason when the request cannot be sent. */
	bool SetupTransfer(FString& OutError);
	/** Fires the progress delegate when the byte counts changed since the last report. */
	void ReportProgress();
	/** Creates the response on the first headers, then brings it up to date with the transfer. */
	void UpdateResponseFromTransfer();
	void Finish(CURLcode Result, EHttpFailureReason FailureOverride);
	bool IsCurrentRun(uint32 Serial) const { return Transfer.IsValid() && Transfer->Serial == Serial && Status.load() == EHttpRequestStatus::Processing; }

	static size_t OnHeaderLine(char* Buffer, size_t Size, size_t Count, void* UserData);
	static size_t OnBodyBytes(char* Buffer, size_t Size, size_t Count, void* UserData);
	static size_t OnReadBody(char* Buffer, size_t Size, size_t Count, void* UserData);
	static int OnTransferInfo(void* UserData, curl_off_t DownloadTotal, curl_off_t DownloadNow, curl_off_t UploadTotal, curl_off_t UploadNow);
	/** HTTP thread: posts a progress task unless one is already waiting. */
	static void PostProgress(FCurlTransfer& InTransfer);

	// Set on the game thread while the request does not run; read by the HTTP thread only through the easy handle.
	FString Verb = TEXT("GET");
	FString URL;
	FString EffectiveURL;
	TMap<FString, FString> Headers;
	TArray<uint8> Payload;
	FString StreamedFilename;
	std::FILE* StreamedFile = nullptr;
	uint64 StreamedFileSize = 0;
	TSharedPtr<FArchive> ResponseBodyStream;
	float TimeoutSeconds = 0.0f;

	FHttpRequestCompleteDelegate CompleteDelegate;
	FHttpRequestProgressDelegate64 ProgressDelegate;
	FHttpRequestHeaderReceivedDelegate HeaderDelegate;

	std::atomic<EHttpRequestStatus::Type> Status{EHttpRequestStatus::NotStarted};
	EHttpFailureReason FailureReason = EHttpFailureReason::None;
	bool bCancelRequested = false;
	TSharedPtr<FCurlHttpResponse, ESPMode::ThreadSafe> Response;
	TUniquePtr<FCurlTransfer> Transfer;
	uint32 NextSerial = 0;
	uint64 ReportedSent = 0;
	uint64 ReportedReceived = 0;
	double StartSeconds = 0.0;
	double EndSeconds = 0.0;
};
