// The libcurl request and response: easy handle set-up on the game thread, header and body callbacks on the HTTP
// thread, and the game-thread tasks that report headers, progress and completion to the request's owner.
#include "CurlHttp.h"

#include "Async/Async.h"
#include "GenericPlatform/GenericPlatformHttp.h"
#include "HttpManager.h"
#include "HttpModule.h"
#include "HttpStandInConfig.h"
#include "HAL/PlatformTime.h"
#include "Misc/App.h"
#include "Misc/EngineVersion.h"

#include <string>
#include <sys/stat.h>

// Sends HTTP requests through one libcurl easy handle per run and reports the results back on the
// game thread. ProcessRequest fills default headers, creates a fresh FCurlTransfer stamped with a
// new serial, builds the handle in SetupTransfer and hands the request to the HTTP manager. On the
// HTTP thread the static callbacks write only into that transfer and post game-thread tasks; each
// task checks IsCurrentRun with its serial, so tasks of an older or ended run do nothing. Finish,
// reached through OnFinished, FinishCancelledAtShutdown or a set-up failure, moves headers and
// body into the response and fires the completion delegate.
DEFINE_LOG_CATEGORY(LogHttp);

namespace
{
	/** A body without a stream is reserved from its Content-Length up to this size; it grows beyond as bytes come. */
	constexpr uint64 MaxBodyReservation = 256ull * 1024 * 1024;

	// Gives the "Name: Value" form used both for libcurl's header list and for GetAllHeaders; an
	// empty value yields "Name: " with a trailing space.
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
		// Empty pieces, as from "a=1&&b=2", are dropped.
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

	// One "Name: Value" line per map entry in the map's iteration order; a name set twice gives
	// one line, as the map keeps one value per name.
	TArray<FString> JoinHeaders(const TMap<FString, FString>& Headers)
	{
		TArray<FString> Lines;
		for (const TPair<FString, FString>& Header : Headers)
		{
			Lines.Add(HeaderLine(Header.Key, Header.Value));
		}
		return Lines;
	}

	// Builds "<project>/<engine version> Linux", with "UnrealEditor" when no project name is set;
	// ProcessRequest sends it only when the caller set no User-Agent.
	FString DefaultUserAgent()
	{
		FString Project = FApp::GetProjectName();
		if (Project.IsEmpty())
		{
			Project = TEXT("UnrealEditor");
		}
		return FString::Printf(TEXT("%s/%s Linux"), *Project, *FEngineVersion::Current().ToString());
	}

	/** What the owner of a request sees of its reply's headers at one moment. */
	struct FHeaderSnapshot
	{
		TMap<FString, FString> Headers;
		// Only header lines not yet handed out, in the order they arrived.
		TArray<TPair<FString, FString>> NewHeaderEvents;
		uint64 ContentLength = 0;
		FString EffectiveURL;
	};

	// Copies the transfer's header state and moves PublishedHeaderEvents forward, so no header
	// line goes into two snapshots. Example: with 5 events of which 3 were published, the snapshot
	// carries events 3 and 4 and the counter becomes 5. Used on the HTTP thread by OnHeaderLine
	// and on the game thread by Finish.
	FHeaderSnapshot TakeHeaderSnapshot(FCurlTransfer& Transfer)
	{
		FHeaderSnapshot Snapshot;
		Snapshot.Headers = Transfer.Headers;
		for (int32 Index = Transfer.PublishedHeaderEvents; Index < Transfer.HeaderEvents.Num(); ++Index)
		{
			Snapshot.NewHeaderEvents.Add(Transfer.HeaderEvents[Index]);
		}
		Transfer.PublishedHeaderEvents = Transfer.HeaderEvents.Num();
		Snapshot.ContentLength = Transfer.ContentLength;
		Snapshot.EffectiveURL = Transfer.EffectiveURL;
		return Snapshot;
	}

	// Gets a thread-safe shared reference through AsShared, so posted tasks and Finish keep the
	// request alive; the request must already be held by a shared pointer.
	TSharedRef<FCurlHttpRequest, ESPMode::ThreadSafe> SharedRequest(FCurlHttpRequest& Request)
	{
		return StaticCastSharedRef<FCurlHttpRequest>(Request.AsShared());
	}
}

// Parses the URL the request was made with, not the effective URL after redirects.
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

// Decodes the whole body as UTF-8, whatever Content-Type says.
FString FCurlHttpResponse::GetContentAsString() const
{
	return FromUtf8(reinterpret_cast<const char*>(Content.GetData()), static_cast<size_t>(Content.Num()));
}

FCurlTransfer::~FCurlTransfer()
{
	ReleaseHandles();
}

// Each pointer is nulled after it is freed, so a later call, such as the one from the destructor,
// frees nothing twice.
void FCurlTransfer::ReleaseHandles()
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

FCurlHttpRequest::FCurlHttpRequest() = default;

// The transfer goes first, freeing the easy handle whose upload callback reads StreamedFile; only
// then is the file closed.
FCurlHttpRequest::~FCurlHttpRequest()
{
	Transfer.Reset();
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
	// The file size measured by SetContentAsStreamedFile when a file is set, otherwise the
	// payload's byte count; ProcessRequest announces it when no Content-Length header was set.
	return StreamedFile ? StreamedFileSize : static_cast<uint64>(Payload.Num());
}

// Ignored while a run is in progress; the verb is stored upper-cased, so GetVerb and the custom
// method given to libcurl are upper-case.
void FCurlHttpRequest::SetVerb(const FString& InVerb)
{
	if (GetStatus() != EHttpRequestStatus::Processing)
	{
		Verb = InVerb.ToUpper();
	}
}

void FCurlHttpRequest::SetURL(const FString& InURL)
{
	if (GetStatus() != EHttpRequestStatus::Processing)
	{
		URL = InURL;
		// EffectiveURL restarts from the new URL; later it follows the redirects the transfer
		// reports.
		EffectiveURL = InURL;
	}
}

void FCurlHttpRequest::SetContent(const TArray<uint8>& ContentPayload)
{
	// Copies, then uses the move overload, so both share the Processing check and the closing of a
	// streamed file.
	SetContent(TArray<uint8>(ContentPayload));
}

void FCurlHttpRequest::SetContent(TArray<uint8>&& ContentPayload)
{
	if (GetStatus() == EHttpRequestStatus::Processing)
	{
		return;
	}
	// A byte payload replaces a streamed file: closing it makes GetContentLength and SetupTransfer
	// use the payload.
	if (StreamedFile)
	{
		std::fclose(StreamedFile);
		StreamedFile = nullptr;
	}
	Payload = MoveTemp(ContentPayload);
}

void FCurlHttpRequest::SetContentAsString(const FString& ContentString)
{
	// UTF-8 without a terminating zero; an empty string gives an empty payload.
	const std::string Utf8 = ToUtf8(ContentString);
	TArray<uint8> Bytes;
	Bytes.Append(reinterpret_cast<const uint8*>(Utf8.data()), static_cast<int32>(Utf8.size()));
	SetContent(MoveTemp(Bytes));
}

// False while running, when the path is not a regular file, or when it cannot be opened. An
// earlier streamed file is closed first, so a failure leaves no streamed file but keeps the old
// payload.
bool FCurlHttpRequest::SetContentAsStreamedFile(const FString& Filename)
{
	if (GetStatus() == EHttpRequestStatus::Processing)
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
	// Measured by stat before the run; it is what Content-Length and CURLOPT_POSTFIELDSIZE_LARGE
	// announce.
	StreamedFileSize = static_cast<uint64>(Info.st_size);
	Payload.Empty();
	return true;
}

bool FCurlHttpRequest::SetResponseBodyReceiveStream(TSharedRef<FArchive> Stream)
{
	if (GetStatus() == EHttpRequestStatus::Processing)
	{
		UE_LOG(LogHttp, Warning, TEXT("SetResponseBodyReceiveStream: the request is already running"));
		return false;
	}
	// SetupTransfer copies the stream into each new transfer; body bytes then go to it instead of
	// the response's content.
	ResponseBodyStream = Stream;
	return true;
}

void FCurlHttpRequest::SetHeader(const FString& HeaderName, const FString& HeaderValue)
{
	// Replaces any earlier value under the name; empty names are ignored but an empty value is
	// kept.
	if (GetStatus() != EHttpRequestStatus::Processing && !HeaderName.IsEmpty())
	{
		Headers.Add(HeaderName, HeaderValue);
	}
}

void FCurlHttpRequest::AppendToHeader(const FString& HeaderName, const FString& AdditionalHeaderValue)
{
	if (GetStatus() == EHttpRequestStatus::Processing || HeaderName.IsEmpty() || AdditionalHeaderValue.IsEmpty())
	{
		return;
	}
	// Example: with "Accept" set to "a", appending "b" gives "a, b"; with no value or an empty
	// one, the header becomes "b".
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
	// 0 before the first run; while running it counts up to now, and after Finish it stays at that
	// run's length.
	if (StartSeconds <= 0.0)
	{
		return 0.0f;
	}
	return static_cast<float>((EndSeconds > 0.0 ? EndSeconds : FPlatformTime::Seconds()) - StartSeconds);
}

bool FCurlHttpRequest::ProcessRequest()
{
	// A second call during a run changes nothing and returns false.
	if (GetStatus() == EHttpRequestStatus::Processing)
	{
		UE_LOG(LogHttp, Warning, TEXT("ProcessRequest failed. Still processing last request."));
		return false;
	}
	// The headers the engine's curl requests always carry: a user agent, the body's length, and an empty
	// "Expect" (curl then sends none).
	if (GetHeader(TEXT("User-Agent")).IsEmpty())
	{
		SetHeader(TEXT("User-Agent"), DefaultUserAgent());
	}
	if (GetHeader(TEXT("Content-Length")).IsEmpty())
	{
		SetHeader(TEXT("Content-Length"), FString::Printf(TEXT("%llu"), static_cast<unsigned long long>(GetContentLength())));
	}
	if (GetHeader(TEXT("Expect")).IsEmpty())
	{
		SetHeader(TEXT("Expect"), TEXT(""));
	}

	// Every run starts from cleared state, so a reused request reports progress and elapsed time
	// from zero and has no response from its last run.
	Status = EHttpRequestStatus::Processing;
	FailureReason = EHttpFailureReason::None;
	bCancelRequested = false;
	Response.Reset();
	EffectiveURL = URL;
	ReportedSent = 0;
	ReportedReceived = 0;
	StartSeconds = FPlatformTime::Seconds();
	EndSeconds = 0.0;
	Transfer = MakeUnique<FCurlTransfer>();
	Transfer->Owner = this;
	// The serial tells tasks posted for an earlier run apart from this one; IsCurrentRun compares
	// it.
	Transfer->Serial = ++NextSerial;
	Transfer->EffectiveURL = URL;

	FString Error;
	if (!SetupTransfer(Error))
	{
		UE_LOG(LogHttp, Warning, TEXT("Could not start the request: %s"), *Error);
		// A set-up failure completes the run at once as a connection error: the completion
		// delegate fires before ProcessRequest returns false.
		Finish(CURLE_FAILED_INIT, EHttpFailureReason::None);
		return false;
	}
	// From here the manager drives the easy handle on the HTTP thread.
	FHttpModule::Get().GetHttpManager().AddRequest(SharedRequest(*this));
	return true;
}

void FCurlHttpRequest::CancelRequest()
{
	// Only the first cancel of a running request acts; the completion comes later, when the
	// manager reports the transfer's end, and OnFinished then marks it Cancelled.
	if (GetStatus() != EHttpRequestStatus::Processing || bCancelRequested || !Transfer.IsValid())
	{
		return;
	}
	bCancelRequested = true;
	{
		// The stream gets nothing more from now on.
		FScopeLock Lock(&Transfer->StreamLock);
		Transfer->Stream.Reset();
	}
	FHttpModule::Get().GetHttpManager().CancelRequest(this, Transfer->Serial);
}

bool FCurlHttpRequest::SetupTransfer(FString& OutError)
{
	// Only http and https are accepted here; the protocol options below hold the same for
	// redirects.
	if (!URL.StartsWith(TEXT("https://")) && !URL.StartsWith(TEXT("http://")))
	{
		OutError = FString::Printf(TEXT("unsupported URL '%s'"), *URL);
		return false;
	}
	FCurlTransfer& T = *Transfer;
	T.EasyHandle = curl_easy_init();
	if (!T.EasyHandle)
	{
		OutError = TEXT("curl_easy_init failed");
		return false;
	}
	CURL* Easy = T.EasyHandle;
	const FHttpStandInConfig Config = FHttpStandInConfig::Read();

	const std::string Url = ToUtf8(URL);
	curl_easy_setopt(Easy, CURLOPT_URL, Url.c_str());
	// The private pointer and all callback data point at the transfer, not the request, so
	// callbacks touch only state the HTTP thread owns.
	curl_easy_setopt(Easy, CURLOPT_PRIVATE, &T);
	curl_easy_setopt(Easy, CURLOPT_ERRORBUFFER, T.ErrorBuffer);
	// Keeps libcurl from using signals for timeouts, which it would otherwise do from a thread
	// other than the main one.
	curl_easy_setopt(Easy, CURLOPT_NOSIGNAL, 1L);
	curl_easy_setopt(Easy, CURLOPT_HTTP_VERSION, CURL_HTTP_VERSION_1_1);
	curl_easy_setopt(Easy, CURLOPT_BUFFERSIZE, static_cast<long>(Config.BufferSize));
	curl_easy_setopt(Easy, CURLOPT_PROTOCOLS_STR, "http,https");
	curl_easy_setopt(Easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
	curl_easy_setopt(Easy, CURLOPT_FOLLOWLOCATION, 1L);
	// Redirects are followed up to 10 hops; OnHeaderLine skips the headers of each 3xx reply.
	curl_easy_setopt(Easy, CURLOPT_MAXREDIRS, 10L);
	curl_easy_setopt(Easy, CURLOPT_SSL_VERIFYPEER, 1L);
	curl_easy_setopt(Easy, CURLOPT_SSL_VERIFYHOST, 2L);
	if (Config.bAcceptCompressedContent)
	{
		// Every encoding libcurl can decode; the body arrives decoded.
		curl_easy_setopt(Easy, CURLOPT_ACCEPT_ENCODING, "");
	}
	if (!Config.CACertificateFile.IsEmpty())
	{
		curl_easy_setopt(Easy, CURLOPT_CAINFO, ToUtf8(Config.CACertificateFile).c_str());
	}
	// The list lives in the transfer until ReleaseHandles frees it, since libcurl keeps using it
	// during the transfer.
	for (const FString& Entry : Config.ConnectTo)
	{
		T.ConnectToList = curl_slist_append(T.ConnectToList, ToUtf8(Entry).c_str());
	}
	if (T.ConnectToList)
	{
		curl_easy_setopt(Easy, CURLOPT_CONNECT_TO, T.ConnectToList);
	}
	curl_easy_setopt(Easy, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(Config.ConnectionTimeoutSeconds * 1000.0f));
	// The connect timeout always comes from the configuration; the total timeout takes
	// SetTimeout's value when positive, else the configured one, and none is set when both are 0
	// or less. Example: SetTimeout(2.5) sets 2500 ms.
	const float TotalTimeout = TimeoutSeconds > 0.0f ? TimeoutSeconds : Config.TotalTimeoutSeconds;
	if (TotalTimeout > 0.0f)
	{
		curl_easy_setopt(Easy, CURLOPT_TIMEOUT_MS, static_cast<long>(TotalTimeout * 1000.0f));
	}

	curl_easy_setopt(Easy, CURLOPT_HEADERFUNCTION, &FCurlHttpRequest::OnHeaderLine);
	curl_easy_setopt(Easy, CURLOPT_HEADERDATA, &T);
	curl_easy_setopt(Easy, CURLOPT_WRITEFUNCTION, &FCurlHttpRequest::OnBodyBytes);
	curl_easy_setopt(Easy, CURLOPT_WRITEDATA, &T);
	curl_easy_setopt(Easy, CURLOPT_NOPROGRESS, 0L);
	curl_easy_setopt(Easy, CURLOPT_XFERINFOFUNCTION, &FCurlHttpRequest::OnTransferInfo);
	curl_easy_setopt(Easy, CURLOPT_XFERINFODATA, &T);
	// With a stream the transfer's Body stays empty and no body is reserved.
	if (ResponseBodyStream.IsValid())
	{
		T.Stream = ResponseBodyStream;
		T.bUsesStream = true;
	}

	// The body: none for GET and HEAD; otherwise the payload or the streamed file, with the verb as given.
	if (Verb == TEXT("HEAD"))
	{
		curl_easy_setopt(Easy, CURLOPT_NOBODY, 1L);
	}
	else if (Verb != TEXT("GET"))
	{
		// A body is sent when there is a file or payload, and always for POST even if empty.
		// Example: PUT with a 10-byte payload sets POST with size 10, then the custom method
		// "PUT"; DELETE with no payload sends no body.
		const bool bHasBody = StreamedFile != nullptr || Payload.Num() > 0 || Verb == TEXT("POST");
		if (bHasBody)
		{
			curl_easy_setopt(Easy, CURLOPT_POST, 1L);
			if (StreamedFile)
			{
				// Rewinding lets the same file be sent again after an earlier run read it to its
				// end.
				std::rewind(StreamedFile);
				T.UploadFile = StreamedFile;
				curl_easy_setopt(Easy, CURLOPT_READFUNCTION, &FCurlHttpRequest::OnReadBody);
				curl_easy_setopt(Easy, CURLOPT_READDATA, &T);
				curl_easy_setopt(Easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(StreamedFileSize));
			}
			else
			{
				curl_easy_setopt(Easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(Payload.Num()));
				// libcurl reads the payload's memory in place rather than copying it, which is why
				// SetContent refuses changes while the run lasts.
				curl_easy_setopt(Easy, CURLOPT_POSTFIELDS, Payload.Num() > 0 ? reinterpret_cast<const char*>(Payload.GetData()) : "");
			}
		}
		if (Verb != TEXT("POST"))
		{
			curl_easy_setopt(Easy, CURLOPT_CUSTOMREQUEST, ToUtf8(Verb).c_str());
		}
	}

	// Every header goes to libcurl as "Name: Value", in the order the names were first set, as the engine hands
	// them over. libcurl sends no line for a header whose value is empty.
	for (const TPair<FString, FString>& Header : Headers)
	{
		T.HeaderList = curl_slist_append(T.HeaderList, ToUtf8(HeaderLine(Header.Key, Header.Value)).c_str());
	}
	curl_easy_setopt(Easy, CURLOPT_HTTPHEADER, T.HeaderList);
	return true;
}

// Runs on the HTTP thread once per header line of every reply, redirects and interim replies
// included. Lines with a colon are headers, other non-empty lines are status lines, and the empty
// line ends a reply's header block. Returning Bytes tells libcurl the line was taken.
size_t FCurlHttpRequest::OnHeaderLine(char* Buffer, size_t Size, size_t Count, void* UserData)
{
	FCurlTransfer& T = *static_cast<FCurlTransfer*>(UserData);
	const size_t Bytes = Size * Count;
	FString Line = FromUtf8(Buffer, Bytes);
	Line.ReplaceInline(TEXT("\r"), TEXT(""), ESearchCase::CaseSensitive);
	Line.ReplaceInline(TEXT("\n"), TEXT(""), ESearchCase::CaseSensitive);

	FString Name;
	FString Value;
	if (Line.Split(TEXT(":"), &Name, &Value))
	{
		Value.TrimStartInline();
		// Headers with an empty name or value, and all headers of a redirect reply, are left out.
		if (Name.IsEmpty() || Value.IsEmpty() || T.bRedirected)
		{
			return Bytes;
		}
		// Only the exact spelling "Content-Length" is matched; Strtoui64 reads its leading decimal
		// digits.
		if (Name.Equals(TEXT("Content-Length"), ESearchCase::CaseSensitive))
		{
			T.ContentLength = FCString::Strtoui64(*Value, nullptr, 10);
		}
		FString* Previous = T.Headers.Find(Name);
		// Example: "Set-Cookie: a" then "Set-Cookie: b" store "a, b", while HeaderEvents keeps
		// both lines apart.
		const FString Joined = Previous && !Previous->IsEmpty() ? *Previous + TEXT(", ") + Value : Value;
		T.Headers.Add(Name, Joined);
		T.HeaderEvents.Emplace(Name, Value);
		return Bytes;
	}
	if (!Line.IsEmpty())
	{
		// A status line: a redirect's headers are passed over (libcurl follows it).
		long Code = 0;
		curl_easy_getinfo(T.EasyHandle, CURLINFO_RESPONSE_CODE, &Code);
		T.StatusCode = static_cast<int32>(Code);
		// The flag holds for the lines of this reply until the next status line sets it again.
		T.bRedirected = Code >= 300 && Code < 400;
		return Bytes;
	}

	// The end of a reply's headers: where it came from, and, for a final reply, what its owner may now see.
	char* Effective = nullptr;
	if (curl_easy_getinfo(T.EasyHandle, CURLINFO_EFFECTIVE_URL, &Effective) == CURLE_OK && Effective)
	{
		T.EffectiveURL = UTF8_TO_TCHAR(Effective);
	}
	// Interim replies below 200 and redirects post nothing here.
	if (T.bRedirected || T.StatusCode < 200)
	{
		return Bytes;
	}
	T.bHasResponse = true;
	// Example: Content-Length 1000000 reserves that many bytes; a declared 1 GiB reserves 256 MiB
	// and the array grows beyond. Done at most once per transfer.
	if (!T.bUsesStream && !T.bBodyReserved && T.ContentLength > 0)
	{
		T.Body.Reserve(static_cast<int32>(FMath::Min(T.ContentLength, MaxBodyReservation)));
		T.bBodyReserved = true;
	}
	// The snapshot is taken now on the HTTP thread; the task creates the response at the first
	// headers, so GetResponse shows them while the body still arrives.
	AsyncTask(ENamedThreads::GameThread, [Request = SharedRequest(*T.Owner), Serial = T.Serial, Snapshot = TakeHeaderSnapshot(T)]() mutable
	{
		if (!Request->IsCurrentRun(Serial))
		{
			return;
		}
		if (!Request->Response.IsValid())
		{
			Request->Response = MakeShared<FCurlHttpResponse, ESPMode::ThreadSafe>(Request->URL, Snapshot.EffectiveURL);
		}
		FCurlHttpResponse& Current = *Request->Response;
		Current.Headers = MoveTemp(Snapshot.Headers);
		Current.ContentLength = Snapshot.ContentLength;
		Current.EffectiveURL = Snapshot.EffectiveURL;
		Request->EffectiveURL = Snapshot.EffectiveURL;
		const FHttpRequestPtr Self = Request;
		for (const TPair<FString, FString>& Event : Snapshot.NewHeaderEvents)
		{
			Request->HeaderDelegate.ExecuteIfBound(Self, Event.Key, Event.Value);
		}
	});
	return Bytes;
}

// Returning fewer bytes than given, here 0, makes libcurl end the transfer with a write error.
size_t FCurlHttpRequest::OnBodyBytes(char* Buffer, size_t Size, size_t Count, void* UserData)
{
	FCurlTransfer& T = *static_cast<FCurlTransfer*>(UserData);
	const size_t Bytes = Size * Count;
	if (Bytes == 0)
	{
		return 0;
	}
	if (T.bUsesStream)
	{
		FScopeLock Lock(&T.StreamLock);
		if (!T.Stream.IsValid())
		{
			// Cancelled: the bytes are dropped and the cancel ends the transfer.
			return Bytes;
		}
		T.Stream->Serialize(Buffer, static_cast<int64>(Bytes));
		// An error in the archive aborts the transfer.
		if (T.Stream->IsError())
		{
			return 0;
		}
	}
	else
	{
		if (static_cast<uint64>(T.Body.Num()) + Bytes > static_cast<uint64>(MAX_int32))
		{
			// More than a body in memory can hold: the transfer fails.
			return 0;
		}
		T.Body.Append(reinterpret_cast<const uint8*>(Buffer), static_cast<int32>(Bytes));
	}
	// Only kept bytes are counted; bytes dropped after a cancel are not.
	T.BytesReceived += Bytes;
	PostProgress(T);
	return Bytes;
}

// Returning 0 at end of file ends the upload; a missing file or a read error aborts the transfer.
size_t FCurlHttpRequest::OnReadBody(char* Buffer, size_t Size, size_t Count, void* UserData)
{
	FCurlTransfer& T = *static_cast<FCurlTransfer*>(UserData);
	if (!T.UploadFile)
	{
		return CURL_READFUNC_ABORT;
	}
	const size_t Read = std::fread(Buffer, 1, Size * Count, T.UploadFile);
	if (Read == 0 && std::ferror(T.UploadFile))
	{
		return CURL_READFUNC_ABORT;
	}
	return Read;
}

// Only the upload count comes from here, as OnBodyBytes counts received bytes; a task is posted
// only when the sent count changed, and returning 0 lets the transfer go on.
int FCurlHttpRequest::OnTransferInfo(void* UserData, curl_off_t DownloadTotal, curl_off_t DownloadNow, curl_off_t UploadTotal, curl_off_t UploadNow)
{
	FCurlTransfer& T = *static_cast<FCurlTransfer*>(UserData);
	const uint64 Sent = static_cast<uint64>(UploadNow > 0 ? UploadNow : 0);
	if (T.BytesSent.exchange(Sent) != Sent)
	{
		PostProgress(T);
	}
	return 0;
}

void FCurlHttpRequest::PostProgress(FCurlTransfer& T)
{
	// Only the caller that turns the flag on posts; changes made while a task waits are picked up
	// by that task.
	if (T.bProgressPosted.exchange(true))
	{
		return;
	}
	AsyncTask(ENamedThreads::GameThread, [Request = SharedRequest(*T.Owner), Serial = T.Serial]()
	{
		Request->OnProgress(Serial);
	});
}

void FCurlHttpRequest::OnProgress(uint32 Serial)
{
	if (!IsCurrentRun(Serial))
	{
		return;
	}
	// Cleared before the counts are read: a change after this posts a new task.
	Transfer->bProgressPosted = false;
	ReportProgress();
}

// Works only while Processing, which is why Finish calls it before changing the status. Example:
// after a report of (100, 0), counts of 100 and 4096 fire the delegate once with (100, 4096); an
// unchanged second call fires nothing.
void FCurlHttpRequest::ReportProgress()
{
	if (!Transfer.IsValid() || GetStatus() != EHttpRequestStatus::Processing)
	{
		return;
	}
	const uint64 Sent = Transfer->BytesSent.load();
	const uint64 Received = Transfer->BytesReceived.load();
	if (Sent == ReportedSent && Received == ReportedReceived)
	{
		return;
	}
	ReportedSent = Sent;
	ReportedReceived = Received;
	ProgressDelegate.ExecuteIfBound(SharedThis(this), ReportedSent, ReportedReceived);
}

void FCurlHttpRequest::OnFinished(uint32 Serial, CURLcode Result)
{
	if (!IsCurrentRun(Serial))
	{
		return;
	}
	// A cancel asked for before the end turns any libcurl result, success included, into a
	// Cancelled failure.
	Finish(Result, bCancelRequested ? EHttpFailureReason::Cancelled : EHttpFailureReason::None);
}

void FCurlHttpRequest::FinishCancelledAtShutdown()
{
	if (GetStatus() != EHttpRequestStatus::Processing || !Transfer.IsValid())
	{
		return;
	}
	// The handles are freed here, since the HTTP thread no longer drives them.
	Transfer->ReleaseHandles();
	Finish(CURLE_ABORTED_BY_CALLBACK, EHttpFailureReason::Cancelled);
}

// Ends a run in order: the manager forgets the request, pending progress is reported, the stream
// is closed, headers and body move into the response, then status and the completion delegate
// follow.
void FCurlHttpRequest::Finish(CURLcode Result, EHttpFailureReason FailureOverride)
{
	// Keeps the request alive while its completion runs, whoever else lets go of it.
	const TSharedRef<FCurlHttpRequest, ESPMode::ThreadSafe> Self = SharedRequest(*this);
	if (FHttpModule::IsAvailable())
	{
		FHttpModule::Get().GetHttpManager().ForgetRequest(this);
	}
	// The last bytes are reported while the request still counts as running.
	ReportProgress();
	EndSeconds = FPlatformTime::Seconds();

	FCurlTransfer& T = *Transfer;
	{
		FScopeLock Lock(&T.StreamLock);
		T.Stream.Reset();
	}
	// A status code means a reply arrived, so the response is made or updated even on failure, and
	// header lines no header task published are fired here.
	if (T.StatusCode > 0)
	{
		if (!Response.IsValid())
		{
			Response = MakeShared<FCurlHttpResponse, ESPMode::ThreadSafe>(URL, T.EffectiveURL);
		}
		FHeaderSnapshot Snapshot = TakeHeaderSnapshot(T);
		Response->Headers = MoveTemp(Snapshot.Headers);
		Response->EffectiveURL = T.EffectiveURL;
		Response->ResponseCode = T.StatusCode;
		Response->Content = MoveTemp(T.Body);
		// Without a Content-Length (a chunked reply), the length is what arrived.
		Response->ContentLength = T.ContentLength > 0 ? T.ContentLength : T.BytesReceived.load();
		EffectiveURL = T.EffectiveURL;
		for (const TPair<FString, FString>& Event : Snapshot.NewHeaderEvents)
		{
			HeaderDelegate.ExecuteIfBound(Self, Event.Key, Event.Value);
		}
	}

	// Success needs libcurl's OK, no cancel and a reply; an HTTP status such as 404 still counts
	// as success, since only the transfer's result is checked.
	const bool bConnected = FailureOverride == EHttpFailureReason::None && Result == CURLE_OK && Response.IsValid();
	if (bConnected)
	{
		Status = EHttpRequestStatus::Succeeded;
		Response->Status = EHttpRequestStatus::Succeeded;
		CompleteDelegate.ExecuteIfBound(Self, Response, true);
		return;
	}

	// Example: a cancel gives Cancelled, CURLE_OPERATION_TIMEDOUT gives TimedOut, and any other
	// error, set-up failure included, gives ConnectionError.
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
	// Cancels are not logged; other failures log libcurl's error buffer, or its generic message
	// for the code when the buffer is empty.
	if (FailureReason != EHttpFailureReason::Cancelled)
	{
		const FString Reason = T.ErrorBuffer[0] ? FString(UTF8_TO_TCHAR(T.ErrorBuffer)) : FString(UTF8_TO_TCHAR(curl_easy_strerror(Result)));
		UE_LOG(LogHttp, Warning, TEXT("%s %s failed: %s"), *Verb, *URL, *Reason);
	}
	Status = EHttpRequestStatus::Failed;
	if (Response.IsValid())
	{
		Response->Status = EHttpRequestStatus::Failed;
		Response->FailureReason = FailureReason;
	}
	// The part of the reply that came is handed over; afterwards the request has no response.
	const FHttpResponsePtr Partial = Response;
	CompleteDelegate.ExecuteIfBound(Self, Partial, false);
	Response.Reset();
}
