// FCurlHttpRequest and FCurlHttpResponse: IHttpRequest and IHttpResponse over one libcurl easy handle.
#pragma once

#include "CoreMinimal.h"
#include "Interfaces/IHttpRequest.h"
#include "Interfaces/IHttpResponse.h"

#include <cstdio>
#include <curl/curl.h>

HTTP_API DECLARE_LOG_CATEGORY_EXTERN(LogHttp, Warning, All);

class FCurlHttpResponse final : public IHttpResponse
{
public:
	explicit FCurlHttpResponse(const FString& InURL) : URL(InURL) {}

	virtual FString GetURL() const override { return URL; }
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
	int32 ResponseCode = 0;
	/** Header names (as first received) to values; a repeated header's values are joined by ", ". */
	TMap<FString, FString> Headers;
	TArray<uint8> Content;
	uint64 ContentLength = 0;
	bool bHasContentLengthHeader = false;
};

class FCurlHttpRequest final : public IHttpRequest
{
public:
	FCurlHttpRequest();
	virtual ~FCurlHttpRequest() override;

	virtual FString GetURL() const override { return URL; }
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
	virtual void SetHeader(const FString& HeaderName, const FString& HeaderValue) override;
	virtual void AppendToHeader(const FString& HeaderName, const FString& AdditionalHeaderValue) override;
	virtual void SetTimeout(float InTimeoutSecs) override { TimeoutSeconds = InTimeoutSecs; }
	virtual void ClearTimeout() override { TimeoutSeconds = 0.0f; }

	virtual bool ProcessRequest() override;
	virtual FHttpRequestCompleteDelegate& OnProcessRequestComplete() override { return CompleteDelegate; }
	virtual FHttpRequestProgressDelegate64& OnRequestProgress64() override { return ProgressDelegate; }
	virtual FHttpRequestHeaderReceivedDelegate& OnHeaderReceived() override { return HeaderDelegate; }
	virtual void CancelRequest() override;

	virtual EHttpRequestStatus::Type GetStatus() const override { return Status; }
	virtual EHttpFailureReason GetFailureReason() const override { return FailureReason; }
	virtual const FHttpResponsePtr GetResponse() const override { return Response; }
	virtual void Tick(float DeltaSeconds) override {}
	virtual float GetElapsedTime() const override;

	// Used by the manager on the game thread.
	CURL* GetEasyHandle() const { return EasyHandle; }
	/** Builds the easy handle from the request; false with a reason when the request cannot be sent. */
	bool SetupEasyHandle(FString& OutError);
	/** Fires the header and progress delegates for what arrived during the last transfer step. */
	void DispatchTransferEvents();
	/** Ends the request with curl's result and fires the completion delegate. */
	void Finish(CURLcode Result, EHttpFailureReason FailureOverride = EHttpFailureReason::None);

private:
	static size_t OnHeaderLine(char* Buffer, size_t Size, size_t Count, void* UserData);
	static size_t OnBodyBytes(char* Buffer, size_t Size, size_t Count, void* UserData);
	static size_t OnReadBody(char* Buffer, size_t Size, size_t Count, void* UserData);
	void ReleaseHandles();

	FString Verb = TEXT("GET");
	FString URL;
	TMap<FString, FString> Headers;
	TArray<uint8> Payload;
	FString StreamedFilename;
	std::FILE* StreamedFile = nullptr;
	uint64 StreamedFileSize = 0;
	float TimeoutSeconds = 0.0f;

	FHttpRequestCompleteDelegate CompleteDelegate;
	FHttpRequestProgressDelegate64 ProgressDelegate;
	FHttpRequestHeaderReceivedDelegate HeaderDelegate;

	EHttpRequestStatus::Type Status = EHttpRequestStatus::NotStarted;
	EHttpFailureReason FailureReason = EHttpFailureReason::None;
	TSharedPtr<FCurlHttpResponse, ESPMode::ThreadSafe> Response;
	/** The response being filled; handed out through GetResponse from the first header on. */
	TSharedPtr<FCurlHttpResponse, ESPMode::ThreadSafe> PendingResponse;
	TArray<TPair<FString, FString>> PendingHeaderEvents;
	uint64 ReportedSent = 0;
	uint64 ReportedReceived = 0;
	double StartSeconds = 0.0;
	double EndSeconds = 0.0;

	CURL* EasyHandle = nullptr;
	curl_slist* HeaderList = nullptr;
	curl_slist* ConnectToList = nullptr;
	char ErrorBuffer[CURL_ERROR_SIZE] = {};
};
