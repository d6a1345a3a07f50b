// The libcurl request and response: easy handle set-up, header and body callbacks, completion.
#include "CurlHttp.h"

#include "GenericPlatform/GenericPlatformHttp.h"
#include "HttpManager.h"
#include "HttpModule.h"
#include "HttpStandInConfig.h"
#include "HAL/PlatformTime.h"
#include "Misc/App.h"
#include "Misc/EngineVersion.h"

#include <string>
#include <sys/stat.h>

DEFINE_LOG_CATEGORY(LogHttp);

namespace
{
	FString HeaderLine(const FString& Name, const FString& Value)
	{
		return Name + TEXT(": ") + Value;
	}

	FString FindURLParameter(const FString& URL, const FString& ParameterName)
	{
		int32 QueryStart = INDEX_NONE;
		if (!URL.FindChar(TCHAR('?'), QueryStart))
		{
			return FString();
		}
		FString Query = URL.Mid(QueryStart + 1);
		int32 FragmentStart = INDEX_NONE;
		if (Query.FindChar(TCHAR('#'), FragmentStart))
		{
			Query.LeftInline(FragmentStart);
		}
		TArray<FString> Pairs;
		Query.ParseIntoArray(Pairs, TEXT("&"), true);
		for (const FString& Pair : Pairs)
		{
			FString Key;
			FString Value;
			if (!Pair.Split(TEXT("="), &Key, &Value))
			{
				Key = Pair;
			}
			if (FGenericPlatformHttp::UrlDecode(Key).Equals(ParameterName, ESearchCase::CaseSensitive))
			{
				return FGenericPlatformHttp::UrlDecode(Value);
			}
		}
		return FString();
	}

	TArray<FString> JoinHeaders(const TMap<FString, FString>& Headers)
	{
		TArray<FString> Lines;
		for (const TPair<FString, FString>& Header : Headers)
		{
			Lines.Add(HeaderLine(Header.Key, Header.Value));
		}
		return Lines;
	}

	FString DefaultUserAgent()
	{
		FString Project = FApp::GetProjectName();
		if (Project.IsEmpty())
		{
			Project = TEXT("UnrealEditor");
		}
		return FString::Printf(TEXT("%s/%s Linux"), *Project, *FEngineVersion::Current().ToString());
	}
}

FString FCurlHttpResponse::GetURLParameter(const FString& ParameterName) const
{
	return FindURLParameter(URL, ParameterName);
}

FString FCurlHttpResponse::GetHeader(const FString& HeaderName) const
{
	const FString* Value = Headers.Find(HeaderName);
	return Value ? *Value : FString();
}

TArray<FString> FCurlHttpResponse::GetAllHeaders() const
{
	return JoinHeaders(Headers);
}

FString FCurlHttpResponse::GetContentAsString() const
{
	return FromUtf8(reinterpret_cast<const char*>(Content.GetData()), static_cast<size_t>(Content.Num()));
}

FCurlHttpRequest::FCurlHttpRequest() = default;

FCurlHttpRequest::~FCurlHttpRequest()
{
	ReleaseHandles();
	if (StreamedFile)
	{
		std::fclose(StreamedFile);
	}
}

FString FCurlHttpRequest::GetURLParameter(const FString& ParameterName) const
{
	return FindURLParameter(URL, ParameterName);
}

FString FCurlHttpRequest::GetHeader(const FString& HeaderName) const
{
	const FString* Value = Headers.Find(HeaderName);
	return Value ? *Value : FString();
}

TArray<FString> FCurlHttpRequest::GetAllHeaders() const
{
	return JoinHeaders(Headers);
}

uint64 FCurlHttpRequest::GetContentLength() const
{
	return StreamedFile ? StreamedFileSize : static_cast<uint64>(Payload.Num());
}

void FCurlHttpRequest::SetVerb(const FString& InVerb)
{
	if (Status != EHttpRequestStatus::Processing)
	{
		Verb = InVerb.ToUpper();
	}
}

void FCurlHttpRequest::SetURL(const FString& InURL)
{
	if (Status != EHttpRequestStatus::Processing)
	{
		URL = InURL;
	}
}

void FCurlHttpRequest::SetContent(const TArray<uint8>& ContentPayload)
{
	SetContent(TArray<uint8>(ContentPayload));
}

void FCurlHttpRequest::SetContent(TArray<uint8>&& ContentPayload)
{
	if (Status == EHttpRequestStatus::Processing)
	{
		return;
	}
	if (StreamedFile)
	{
		std::fclose(StreamedFile);
		StreamedFile = nullptr;
	}
	Payload = MoveTemp(ContentPayload);
}

void FCurlHttpRequest::SetContentAsString(const FString& ContentString)
{
	const std::string Utf8 = ToUtf8(ContentString);
	TArray<uint8> Bytes;
	Bytes.Append(reinterpret_cast<const uint8*>(Utf8.data()), static_cast<int32>(Utf8.size()));
	SetContent(MoveTemp(Bytes));
}

bool FCurlHttpRequest::SetContentAsStreamedFile(const FString& Filename)
{
	if (Status == EHttpRequestStatus::Processing)
	{
		return false;
	}
	if (StreamedFile)
	{
		std::fclose(StreamedFile);
		StreamedFile = nullptr;
	}
	const std::string Path = ToUtf8(Filename);
	struct stat Info;
	if (::stat(Path.c_str(), &Info) != 0 || !S_ISREG(Info.st_mode))
	{
		UE_LOG(LogHttp, Warning, TEXT("Failed to open %s for streaming"), *Filename);
		return false;
	}
	StreamedFile = std::fopen(Path.c_str(), "rb");
	if (!StreamedFile)
	{
		UE_LOG(LogHttp, Warning, TEXT("Failed to open %s for streaming"), *Filename);
		return false;
	}
	StreamedFilename = Filename;
	StreamedFileSize = static_cast<uint64>(Info.st_size);
	Payload.Empty();
	return true;
}

void FCurlHttpRequest::SetHeader(const FString& HeaderName, const FString& HeaderValue)
{
	if (Status != EHttpRequestStatus::Processing && !HeaderName.IsEmpty())
	{
		Headers.Add(HeaderName, HeaderValue);
	}
}

void FCurlHttpRequest::AppendToHeader(const FString& HeaderName, const FString& AdditionalHeaderValue)
{
	if (Status == EHttpRequestStatus::Processing || HeaderName.IsEmpty())
	{
		return;
	}
	FString* Existing = Headers.Find(HeaderName);
	if (Existing && !Existing->IsEmpty())
	{
		*Existing += TEXT(", ") + AdditionalHeaderValue;
	}
	else
	{
		Headers.Add(HeaderName, AdditionalHeaderValue);
	}
}

float FCurlHttpRequest::GetElapsedTime() const
{
	if (StartSeconds <= 0.0)
	{
		return 0.0f;
	}
	return static_cast<float>((EndSeconds > 0.0 ? EndSeconds : FPlatformTime::Seconds()) - StartSeconds);
}

bool FCurlHttpRequest::ProcessRequest()
{
	if (Status == EHttpRequestStatus::Processing)
	{
		UE_LOG(LogHttp, Warning, TEXT("ProcessRequest failed. Still processing last request."));
		return false;
	}
	Status = EHttpRequestStatus::Processing;
	FailureReason = EHttpFailureReason::None;
	Response.Reset();
	PendingResponse.Reset();
	PendingHeaderEvents.Empty();
	ReportedSent = 0;
	ReportedReceived = 0;
	StartSeconds = FPlatformTime::Seconds();
	EndSeconds = 0.0;
	return FHttpModule::Get().GetHttpManager().AddRequest(StaticCastSharedRef<FCurlHttpRequest>(AsShared()));
}

void FCurlHttpRequest::CancelRequest()
{
	if (Status == EHttpRequestStatus::Processing)
	{
		FHttpModule::Get().GetHttpManager().CancelRequest(this);
	}
}

bool FCurlHttpRequest::SetupEasyHandle(FString& OutError)
{
	ReleaseHandles();
	if (!URL.StartsWith(TEXT("https://")) && !URL.StartsWith(TEXT("http://")))
	{
		OutError = FString::Printf(TEXT("unsupported URL '%s'"), *URL);
		return false;
	}
	EasyHandle = curl_easy_init();
	if (!EasyHandle)
	{
		OutError = TEXT("curl_easy_init failed");
		return false;
	}
	const FHttpStandInConfig Config = FHttpStandInConfig::Read();

	const std::string Url = ToUtf8(URL);
	curl_easy_setopt(EasyHandle, CURLOPT_URL, Url.c_str());
	curl_easy_setopt(EasyHandle, CURLOPT_PRIVATE, this);
	curl_easy_setopt(EasyHandle, CURLOPT_ERRORBUFFER, ErrorBuffer);
	curl_easy_setopt(EasyHandle, CURLOPT_NOSIGNAL, 1L);
	curl_easy_setopt(EasyHandle, CURLOPT_PROTOCOLS_STR, "http,https");
	curl_easy_setopt(EasyHandle, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
	curl_easy_setopt(EasyHandle, CURLOPT_FOLLOWLOCATION, 1L);
	curl_easy_setopt(EasyHandle, CURLOPT_MAXREDIRS, 10L);
	curl_easy_setopt(EasyHandle, CURLOPT_SSL_VERIFYPEER, 1L);
	curl_easy_setopt(EasyHandle, CURLOPT_SSL_VERIFYHOST, 2L);
	if (!Config.CACertificateFile.IsEmpty())
	{
		curl_easy_setopt(EasyHandle, CURLOPT_CAINFO, ToUtf8(Config.CACertificateFile).c_str());
	}
	for (const FString& Entry : Config.ConnectTo)
	{
		ConnectToList = curl_slist_append(ConnectToList, ToUtf8(Entry).c_str());
	}
	if (ConnectToList)
	{
		curl_easy_setopt(EasyHandle, CURLOPT_CONNECT_TO, ConnectToList);
	}
	curl_easy_setopt(EasyHandle, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(Config.ConnectionTimeoutSeconds * 1000.0f));
	const float TotalTimeout = TimeoutSeconds > 0.0f ? TimeoutSeconds : Config.TotalTimeoutSeconds;
	if (TotalTimeout > 0.0f)
	{
		curl_easy_setopt(EasyHandle, CURLOPT_TIMEOUT_MS, static_cast<long>(TotalTimeout * 1000.0f));
	}

	curl_easy_setopt(EasyHandle, CURLOPT_HEADERFUNCTION, &FCurlHttpRequest::OnHeaderLine);
	curl_easy_setopt(EasyHandle, CURLOPT_HEADERDATA, this);
	curl_easy_setopt(EasyHandle, CURLOPT_WRITEFUNCTION, &FCurlHttpRequest::OnBodyBytes);
	curl_easy_setopt(EasyHandle, CURLOPT_WRITEDATA, this);

	// The body: none for GET and HEAD; otherwise the payload or the streamed file, with the verb as given.
	if (Verb == TEXT("HEAD"))
	{
		curl_easy_setopt(EasyHandle, CURLOPT_NOBODY, 1L);
	}
	else if (Verb != TEXT("GET"))
	{
		const bool bHasBody = StreamedFile != nullptr || Payload.Num() > 0 || Verb == TEXT("POST");
		if (bHasBody)
		{
			curl_easy_setopt(EasyHandle, CURLOPT_POST, 1L);
			if (StreamedFile)
			{
				std::rewind(StreamedFile);
				curl_easy_setopt(EasyHandle, CURLOPT_READFUNCTION, &FCurlHttpRequest::OnReadBody);
				curl_easy_setopt(EasyHandle, CURLOPT_READDATA, this);
				curl_easy_setopt(EasyHandle, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(StreamedFileSize));
			}
			else
			{
				curl_easy_setopt(EasyHandle, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(Payload.Num()));
				curl_easy_setopt(EasyHandle, CURLOPT_POSTFIELDS, Payload.Num() > 0 ? reinterpret_cast<const char*>(Payload.GetData()) : "");
			}
		}
		if (Verb != TEXT("POST"))
		{
			curl_easy_setopt(EasyHandle, CURLOPT_CUSTOMREQUEST, ToUtf8(Verb).c_str());
		}
	}

	// Headers in the order they were first set. A header whose value is empty is not sent, as curl drops it.
	if (GetHeader(TEXT("User-Agent")).IsEmpty())
	{
		SetHeader(TEXT("User-Agent"), DefaultUserAgent());
	}
	for (const TPair<FString, FString>& Header : Headers)
	{
		HeaderList = curl_slist_append(HeaderList, ToUtf8(HeaderLine(Header.Key, Header.Value)).c_str());
	}
	HeaderList = curl_slist_append(HeaderList, "Expect:");
	curl_easy_setopt(EasyHandle, CURLOPT_HTTPHEADER, HeaderList);
	return true;
}

size_t FCurlHttpRequest::OnHeaderLine(char* Buffer, size_t Size, size_t Count, void* UserData)
{
	FCurlHttpRequest* Request = static_cast<FCurlHttpRequest*>(UserData);
	const size_t Bytes = Size * Count;
	FString Line = FromUtf8(Buffer, Bytes);
	Line.TrimStartAndEndInline();
	if (Line.StartsWith(TEXT("HTTP/")))
	{
		// A new status line (after 1xx replies and redirects): the headers start over.
		Request->PendingResponse = MakeShared<FCurlHttpResponse, ESPMode::ThreadSafe>(Request->URL);
		Request->Response = Request->PendingResponse;
		return Bytes;
	}
	if (Line.IsEmpty() || !Request->PendingResponse.IsValid())
	{
		return Bytes;
	}
	FString Name;
	FString Value;
	if (!Line.Split(TEXT(":"), &Name, &Value))
	{
		return Bytes;
	}
	Name.TrimStartAndEndInline();
	Value.TrimStartAndEndInline();
	FCurlHttpResponse& Pending = *Request->PendingResponse;
	FString* Previous = Pending.Headers.Find(Name);
	if (Previous && !Previous->IsEmpty())
	{
		*Previous += TEXT(", ") + Value;
	}
	else
	{
		Pending.Headers.Add(Name, Value);
	}
	if (Name.Equals(TEXT("Content-Length"), ESearchCase::IgnoreCase))
	{
		Pending.ContentLength = FCString::Strtoui64(*Value, nullptr, 10);
		Pending.bHasContentLengthHeader = true;
	}
	Request->PendingHeaderEvents.Emplace(Name, Pending.Headers.FindChecked(Name));
	return Bytes;
}

size_t FCurlHttpRequest::OnBodyBytes(char* Buffer, size_t Size, size_t Count, void* UserData)
{
	FCurlHttpRequest* Request = static_cast<FCurlHttpRequest*>(UserData);
	const size_t Bytes = Size * Count;
	if (!Request->PendingResponse.IsValid())
	{
		return 0;
	}
	Request->PendingResponse->Content.Append(reinterpret_cast<const uint8*>(Buffer), static_cast<int32>(Bytes));
	return Bytes;
}

size_t FCurlHttpRequest::OnReadBody(char* Buffer, size_t Size, size_t Count, void* UserData)
{
	FCurlHttpRequest* Request = static_cast<FCurlHttpRequest*>(UserData);
	if (!Request->StreamedFile)
	{
		return CURL_READFUNC_ABORT;
	}
	const size_t Read = std::fread(Buffer, 1, Size * Count, Request->StreamedFile);
	if (Read == 0 && std::ferror(Request->StreamedFile))
	{
		return CURL_READFUNC_ABORT;
	}
	return Read;
}

void FCurlHttpRequest::DispatchTransferEvents()
{
	const FHttpRequestPtr Self = AsShared();
	TArray<TPair<FString, FString>> HeaderEvents = MoveTemp(PendingHeaderEvents);
	PendingHeaderEvents.Empty();
	for (const TPair<FString, FString>& Event : HeaderEvents)
	{
		HeaderDelegate.ExecuteIfBound(Self, Event.Key, Event.Value);
	}
	if (!EasyHandle || Status != EHttpRequestStatus::Processing)
	{
		return;
	}
	curl_off_t Sent = 0;
	curl_off_t Received = 0;
	curl_easy_getinfo(EasyHandle, CURLINFO_SIZE_UPLOAD_T, &Sent);
	curl_easy_getinfo(EasyHandle, CURLINFO_SIZE_DOWNLOAD_T, &Received);
	if (static_cast<uint64>(Sent) != ReportedSent || static_cast<uint64>(Received) != ReportedReceived)
	{
		ReportedSent = static_cast<uint64>(Sent);
		ReportedReceived = static_cast<uint64>(Received);
		ProgressDelegate.ExecuteIfBound(Self, ReportedSent, ReportedReceived);
	}
}

void FCurlHttpRequest::Finish(CURLcode Result, EHttpFailureReason FailureOverride)
{
	// Keeps the request alive while its completion runs, whoever else lets go of it.
	const FHttpRequestPtr Self = AsShared();
	EndSeconds = FPlatformTime::Seconds();
	bool bConnected = false;
	if (FailureOverride == EHttpFailureReason::None && Result == CURLE_OK && PendingResponse.IsValid())
	{
		long Code = 0;
		curl_easy_getinfo(EasyHandle, CURLINFO_RESPONSE_CODE, &Code);
		PendingResponse->ResponseCode = static_cast<int32>(Code);
		if (!PendingResponse->bHasContentLengthHeader)
		{
			PendingResponse->ContentLength = static_cast<uint64>(PendingResponse->Content.Num());
		}
		Response = PendingResponse;
		Status = EHttpRequestStatus::Succeeded;
		bConnected = true;
	}
	else
	{
		if (FailureOverride != EHttpFailureReason::None)
		{
			FailureReason = FailureOverride;
		}
		else if (Result == CURLE_OPERATION_TIMEDOUT)
		{
			FailureReason = EHttpFailureReason::TimedOut;
		}
		else
		{
			FailureReason = EHttpFailureReason::ConnectionError;
		}
		if (FailureReason != EHttpFailureReason::Cancelled)
		{
			const FString Reason = ErrorBuffer[0] ? FString(UTF8_TO_TCHAR(ErrorBuffer)) : FString(UTF8_TO_TCHAR(curl_easy_strerror(Result)));
			UE_LOG(LogHttp, Warning, TEXT("%s %s failed: %s"), *Verb, *URL, *Reason);
		}
		Response.Reset();
		Status = EHttpRequestStatus::Failed;
	}
	PendingResponse.Reset();
	PendingHeaderEvents.Empty();
	ReleaseHandles();
	CompleteDelegate.ExecuteIfBound(Self, Response, bConnected);
}

void FCurlHttpRequest::ReleaseHandles()
{
	if (EasyHandle)
	{
		curl_easy_cleanup(EasyHandle);
		EasyHandle = nullptr;
	}
	if (HeaderList)
	{
		curl_slist_free_all(HeaderList);
		HeaderList = nullptr;
	}
	if (ConnectToList)
	{
		curl_slist_free_all(ConnectToList);
		ConnectToList = nullptr;
	}
}
