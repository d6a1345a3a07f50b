/*
 * Drives one accepted HTTP connection through a small state machine on its loop thread. Readiness
 * events enter at OnPollEvents, which reads through ReadOnce, ParseHeader, BuildRequest,
 * ValidateRequest and ParseBody until the head and the whole Content-Length body are in.
 * ProcessRequest then hands the request to the router with a completion callback that may fire on
 * any thread and is routed back to the loop. OnProcessed, FailRead and RequestStop reach
 * BeginWrite, which sends head and body through ContinueWrite until CompleteWrite rearms for the
 * next request or calls Destroy. SetState keeps the listener's busy count in step with each
 * transition, and UpdateWatchedEvents keeps the epoll interest matching the state.
 */
#include "HttpConnection.h"

#include "Containers/StringConv.h"
#include "HAL/PlatformTime.h"
#include "Logging/LogMacros.h"

#include <cerrno>
#include <sys/epoll.h>
#include <sys/socket.h>
#include <sys/uio.h>
#include <unistd.h>

DEFINE_LOG_CATEGORY_STATIC(LogHttpConnection, Log, All);

namespace
{
	// Error codes that are logged and passed to FHttpServerResponse::Error for the response;
	// ErrorSocketRecv and ErrorSocketSend only go to the log and to Destroy's reason.
	const TCHAR* const ErrorSocketRecv = TEXT("errors.com.epicgames.httpserver.socket_recv_failure");
	const TCHAR* const ErrorSocketSend = TEXT("errors.com.epicgames.httpserver.socket_send_failure");
	const TCHAR* const ErrorRouteNotFound = TEXT("errors.com.epicgames.httpserver.route_handler_not_found");
	const TCHAR* const ErrorRequestSize = TEXT("errors.com.epicgames.httpserver.malformed_request_size");
	const TCHAR* const ErrorMalformedHeader = TEXT("errors.com.epicgames.httpserver.malformed_request_header");
	const TCHAR* const ErrorMissingHeaders = TEXT("errors.com.epicgames.httpserver.missing_request_headers");
	const TCHAR* const ErrorUnknownVerb = TEXT("errors.com.epicgames.httpserver.unknown_request_verb");
	const TCHAR* const ErrorHttpVersion = TEXT("errors.com.epicgames.httpserver.unsupported_http_version");
	const TCHAR* const ErrorInvalidLength = TEXT("errors.com.epicgames.httpserver.invalid_content_length_header");
	const TCHAR* const ErrorMissingLength = TEXT("errors.com.epicgames.httpserver.missing_content_length_header");
	const TCHAR* const ErrorBodyTooLarge = TEXT("errors.com.epicgames.httpserver.mismatched_content_length_body_too_large");

	// One read takes at most this many bytes, as the engine's connection reads.
	constexpr int32 ReadChunkBytes = 64 * 1024 - 1;

	// Matches the request-line verb against the six supported verbs, ignoring case; anything else,
	// such as HEAD, returns false and BuildRequest answers BadMethod.
	bool VerbFromText(const FString& Text, EHttpServerRequestVerbs& OutVerb)
	{
		static const TPair<const TCHAR*, EHttpServerRequestVerbs> Verbs[] = {
			{TEXT("GET"), EHttpServerRequestVerbs::VERB_GET},
			{TEXT("POST"), EHttpServerRequestVerbs::VERB_POST},
			{TEXT("PUT"), EHttpServerRequestVerbs::VERB_PUT},
			{TEXT("DELETE"), EHttpServerRequestVerbs::VERB_DELETE},
			{TEXT("PATCH"), EHttpServerRequestVerbs::VERB_PATCH},
			{TEXT("OPTIONS"), EHttpServerRequestVerbs::VERB_OPTIONS},
		};
		for (const TPair<const TCHAR*, EHttpServerRequestVerbs>& Verb : Verbs)
		{
			if (Text.Equals(Verb.Key, ESearchCase::IgnoreCase))
			{
				OutVerb = Verb.Value;
				return true;
			}
		}
		return false;
	}

	// Value of one hex digit, or -1 so UrlDecode can tell a '%' followed by a non-hex character,
	// as in "%G1", and keep it literally.
	int32 HexValue(TCHAR C)
	{
		if (C >= '0' && C <= '9') return C - '0';
		if (C >= 'a' && C <= 'f') return C - 'a' + 10;
		if (C >= 'A' && C <= 'F') return C - 'A' + 10;
		return -1;
	}

	// %XX escapes as UTF-8 bytes; everything else (a '+' too) as it is.
	FString UrlDecode(const FString& Text)
	{
		TArray<uint8> Bytes;
		// Works on UTF-8 bytes so a multi-byte character written as escapes, e.g. "%C3%A9", is
		// rebuilt as one character by the conversion back below.
		const FTCHARToUTF8 Utf8(*Text, Text.Len());
		const ANSICHAR* const Chars = Utf8.Get();
		for (int32 Index = 0; Index < Utf8.Length(); ++Index)
		{
			const ANSICHAR C = Chars[Index];
			// An escape needs two more characters inside the string: "%4" at the end or "%zz" is
			// copied unchanged, byte by byte.
			if (C == '%' && Index + 2 < Utf8.Length() && HexValue(Chars[Index + 1]) >= 0 && HexValue(Chars[Index + 2]) >= 0)
			{
				Bytes.Add(static_cast<uint8>(HexValue(Chars[Index + 1]) * 16 + HexValue(Chars[Index + 2])));
				Index += 2;
			}
			else
			{
				Bytes.Add(static_cast<uint8>(C));
			}
		}
		const FUTF8ToTCHAR Decoded(reinterpret_cast<const ANSICHAR*>(Bytes.GetData()), Bytes.Num());
		return FString(Decoded.Length(), Decoded.Get());
	}

	// The first Content-Length value, never below 0; false when the header is absent.
	bool ContentLength(const FHttpServerRequest& Request, int64& OutLength)
	{
		// BuildRequest stores header names lower-cased, so this lookup matches any spelling the
		// client used.
		const TArray<FString>* Values = Request.Headers.Find(TEXT("content-length"));
		if (!Values || Values->Num() == 0)
		{
			return false;
		}
		// Atoi64 yields 0 for text that is not a number and Max clamps negatives, so "-5" and
		// "abc" both count as a present length of 0.
		OutLength = FMath::Max<int64>(0, FCString::Atoi64(*(*Values)[0]));
		return true;
	}
}

// Ids come from the listener's shared counter, so its connections get increasing ids 0, 1, 2 and
// so on, used in log lines.
FHttpConnection::FHttpConnection(int InSocket, FHttpServerLoop& InLoop, std::shared_ptr<FHttpListenerShared> InListener)
	: Socket(InSocket), Loop(InLoop), Listener(MoveTemp(InListener)), ConnectionId(Listener->NextConnectionId.fetch_add(1))
{
}

FHttpConnection::~FHttpConnection()
{
	// Destroy sets Socket to -1 after closing it, so the socket is closed here only when Destroy
	// never ran.
	if (Socket >= 0)
	{
		::close(Socket);
	}
}

void FHttpConnection::Begin()
{
	// The idle clock starts at registration, so a client that connects and sends nothing is closed
	// by CheckTimeouts.
	LastProgress = FPlatformTime::Seconds();
	WatchedEvents = EPOLLIN;
	Loop.Watch(Socket, this, WatchedEvents);
}

void FHttpConnection::SetState(EHttpConnectionState NewState)
{
	// BusyConnections counts connections in Reading, AwaitingProcessing or Writing and changes
	// only when a transition crosses that boundary: AwaitingRead to Reading adds one, Reading to
	// AwaitingProcessing leaves it, and Writing to AwaitingRead or Destroyed removes one.
	const bool bWasBusy = State == EHttpConnectionState::Reading || State == EHttpConnectionState::AwaitingProcessing || State == EHttpConnectionState::Writing;
	const bool bBusy = NewState == EHttpConnectionState::Reading || NewState == EHttpConnectionState::AwaitingProcessing || NewState == EHttpConnectionState::Writing;
	if (bBusy != bWasBusy)
	{
		Listener->BusyConnections.fetch_add(bBusy ? 1 : -1);
	}
	State = NewState;
}

void FHttpConnection::UpdateWatchedEvents()
{
	// After Destroy the socket is unwatched and Socket is -1, so there is nothing to rewatch.
	if (State == EHttpConnectionState::Destroyed)
	{
		return;
	}
	// AwaitingProcessing asks for no events, since nothing is read or written while the handler
	// works; epoll still reports hang-ups and errors, which OnPollEvents handles.
	uint32 Wanted = 0;
	if (State == EHttpConnectionState::AwaitingRead || State == EHttpConnectionState::Reading)
	{
		Wanted = EPOLLIN;
	}
	else if (State == EHttpConnectionState::Writing)
	{
		Wanted = EPOLLOUT;
	}
	if (Wanted != WatchedEvents)
	{
		WatchedEvents = Wanted;
		Loop.Rewatch(Socket, this, Wanted);
	}
}

void FHttpConnection::OnPollEvents(uint32 Events)
{
	if (State == EHttpConnectionState::Destroyed)
	{
		return;
	}
	if ((Events & (EPOLLHUP | EPOLLERR)) && State == EHttpConnectionState::AwaitingProcessing)
	{
		// The peer is gone while its handler runs: nothing can be written to it.
		Destroy(TEXT("peer closed while its request was processed"));
		return;
	}
	// A hang-up or error also goes to ReadOnce, so that recv reports the end of stream or the
	// failure and the connection is destroyed there.
	if (Events & (EPOLLIN | EPOLLHUP | EPOLLERR))
	{
		if (State == EHttpConnectionState::AwaitingRead || State == EHttpConnectionState::Reading)
		{
			ReadOnce();
		}
	}
	// The same holds for writing: sendmsg then fails and ContinueWrite destroys the connection.
	if ((Events & (EPOLLOUT | EPOLLHUP | EPOLLERR)) && State == EHttpConnectionState::Writing)
	{
		ContinueWrite();
	}
	// Reading may have moved to Writing through a handler that answered at once or through
	// FailRead, and a write may have finished, so the interest set is brought in line after both.
	UpdateWatchedEvents();
}

// AwaitingProcessing and Destroyed are never timed out here.
void FHttpConnection::CheckTimeouts(double Now)
{
	const double Idle = Now - LastProgress;
	switch (State)
	{
	case EHttpConnectionState::AwaitingRead:
		// bKeepAlive starts true, so a new connection waiting for its first request also gets
		// ConnectionKeepAliveTimeout, 15 s, rather than 5 s.
		if (Idle > (bKeepAlive ? ConnectionKeepAliveTimeout : ConnectionTimeout))
		{
			Destroy(TEXT("await read timeout"));
		}
		break;
	case EHttpConnectionState::Reading:
		if (Idle > ConnectionTimeout)
		{
			Destroy(TEXT("read timeout"));
		}
		break;
	case EHttpConnectionState::Writing:
		if (Idle > ConnectionTimeout)
		{
			Destroy(TEXT("write timeout"));
		}
		break;
	default:
		break;
	}
}

void FHttpConnection::ReadOnce()
{
	// One buffer per thread, shared by all the connections that thread runs; each read's bytes are
	// copied into HeaderBytes or the request body before ReadOnce returns.
	static thread_local uint8 Chunk[ReadChunkBytes];
	const ssize_t Received = ::recv(Socket, Chunk, sizeof(Chunk), 0);
	// There is nothing to read now, or the call was interrupted: the connection stays as it is and
	// waits for the next event.
	if (Received < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR))
	{
		return;
	}
	// 0 means the peer closed; between requests that is a normal end, while in the middle of a
	// request it is logged as a receive failure.
	if (Received <= 0)
	{
		if (State == EHttpConnectionState::AwaitingRead)
		{
			Destroy(TEXT("closed by peer"));
		}
		else
		{
			UE_LOG(LogHttpConnection, Error, TEXT("%s"), ErrorSocketRecv);
			Destroy(ErrorSocketRecv);
		}
		return;
	}
	LastProgress = FPlatformTime::Seconds();
	// The first bytes of a new request start it: the request number advances so OnProcessed
	// ignores answers to earlier requests, and the reading state is cleared.
	if (State == EHttpConnectionState::AwaitingRead)
	{
		SetState(EHttpConnectionState::Reading);
		++LastRequestNumber;
		HeaderBytes.Reset();
		bHeaderComplete = false;
		BodyBytesToRead = 0;
		Request.Reset();
	}
	// Once the head is complete, each further read goes straight to the body.
	const bool bParsed = bHeaderComplete ? ParseBody(Chunk, static_cast<int32>(Received)) : ParseHeader(Chunk, static_cast<int32>(Received));
	// The request goes to its handler only once the head is parsed and every body byte that
	// Content-Length announced has arrived; a false result means FailRead is already writing an
	// error.
	if (bParsed && bHeaderComplete && BodyBytesToRead == 0 && State == EHttpConnectionState::Reading)
	{
		ProcessRequest();
	}
}

bool FHttpConnection::ParseHeader(const uint8* Bytes, int32 Count)
{
	// The search restarts three bytes before the new data so a "\r\n\r\n" split across reads is
	// still found: if the last read ended in "\r\n\r" (Previous 10, Index 7), the terminator
	// completes with this read's first byte.
	const int32 Previous = HeaderBytes.Num();
	HeaderBytes.Append(Bytes, Count);
	for (int32 Index = FMath::Max(0, Previous - 3); Index + 3 < HeaderBytes.Num(); ++Index)
	{
		if (HeaderBytes[Index] != '\r' || HeaderBytes[Index + 1] != '\n' || HeaderBytes[Index + 2] != '\r' || HeaderBytes[Index + 3] != '\n')
		{
			continue;
		}
		bHeaderComplete = true;
		// The head up to and with the line end of its last line.
		const FUTF8ToTCHAR HeadText(reinterpret_cast<const ANSICHAR*>(HeaderBytes.GetData()), Index + 2);
		if (!BuildRequest(FString(HeadText.Length(), HeadText.Get())) || !ValidateRequest())
		{
			return false;
		}
		// Bytes after the head in this read belong to the body.
		const int32 BodyStart = Index + 4 - Previous;
		return ParseBody(Bytes + BodyStart, Count - BodyStart);
	}
	// Without a terminator the head keeps growing across reads until it passes MaxHeaderBytes
	// (65536), which is answered with RequestTooLarge.
	if (HeaderBytes.Num() > MaxHeaderBytes)
	{
		FailRead(EHttpServerResponseCodes::RequestTooLarge, ErrorRequestSize);
		return false;
	}
	return true;
}

bool FHttpConnection::ParseBody(const uint8* Bytes, int32 Count)
{
	if (Count > BodyBytesToRead)
	{
		// More bytes than the request's Content-Length announced, a request sent behind it included.
		FailRead(EHttpServerResponseCodes::BadRequest, ErrorBodyTooLarge);
		return false;
	}
	if (Count > 0)
	{
		Request->Body.Append(Bytes, Count);
		// When this reaches 0, ReadOnce hands the request to its handler.
		BodyBytesToRead -= Count;
	}
	return true;
}

bool FHttpConnection::BuildRequest(const FString& HeaderText)
{
	TArray<FString> Lines;
	HeaderText.ParseIntoArrayLines(Lines);
	if (Lines.Num() == 0)
	{
		FailRead(EHttpServerResponseCodes::BadRequest, ErrorMissingHeaders);
		return false;
	}
	TArray<FString> RequestLine;
	Lines[0].ParseIntoArrayWS(RequestLine);
	// The request line must split on whitespace into at least method, target and version, e.g.
	// "GET /a?x=1 HTTP/1.1"; tokens past the third are ignored.
	if (RequestLine.Num() < 3)
	{
		FailRead(EHttpServerResponseCodes::BadRequest, ErrorMalformedHeader);
		return false;
	}
	// Created before validation, so from here on FailRead finds a request whose HttpVersion it
	// copies into the error response.
	Request = MakeUnique<FHttpServerRequest>();
	if (!VerbFromText(RequestLine[0], Request->Verb))
	{
		FailRead(EHttpServerResponseCodes::BadMethod, ErrorUnknownVerb);
		return false;
	}
	FString Path = RequestLine[1].TrimStartAndEnd();
	int32 QueryStart = INDEX_NONE;
	// The query is cut from the path and split on '&', dropping empty pieces; each piece needs an
	// '=' to be kept, so "?a=1&b&c=%20" yields a "1" and c " " while b is dropped.
	if (Path.FindChar(TEXT('?'), QueryStart))
	{
		TArray<FString> Pairs;
		Path.Mid(QueryStart + 1).ParseIntoArray(Pairs, TEXT("&"), true);
		Path = Path.Left(QueryStart);
		for (const FString& Pair : Pairs)
		{
			int32 Equals = INDEX_NONE;
			if (Pair.FindChar(TEXT('='), Equals))
			{
				Request->QueryParams.Add(UrlDecode(Pair.Left(Equals)), UrlDecode(Pair.Mid(Equals + 1)));
			}
		}
	}
	Request->RelativePath.SetPath(Path);
	if (!HttpVersion::FromString(RequestLine[2], Request->HttpVersion))
	{
		FailRead(EHttpServerResponseCodes::VersionNotSup, ErrorHttpVersion);
		return false;
	}
	// Header lines without a colon are skipped; names are trimmed and lower-cased, values are
	// split on commas, and a repeated header appends to the values already found, so "Accept: a"
	// and "Accept: b" give accept [a, b].
	for (int32 Index = 1; Index < Lines.Num(); ++Index)
	{
		int32 Colon = INDEX_NONE;
		if (!Lines[Index].FindChar(TEXT(':'), Colon))
		{
			continue;
		}
		const FString Name = Lines[Index].Left(Colon).TrimStartAndEnd().ToLower();
		TArray<FString> Values;
		Lines[Index].Mid(Colon + 1).TrimStartAndEnd().ParseIntoArray(Values, TEXT(","), true);
		if (Values.Num() > 0)
		{
			Request->Headers.FindOrAdd(Name).Append(Values);
		}
	}
	return true;
}

bool FHttpConnection::ValidateRequest()
{
	int64 Length = 0;
	const bool bHasLength = ContentLength(*Request, Length);
	// A GET may carry only a zero Content-Length; POST and PUT must send the header, while other
	// verbs may omit it and then have no body.
	if (Request->Verb == EHttpServerRequestVerbs::VERB_GET && bHasLength && Length != 0)
	{
		FailRead(EHttpServerResponseCodes::BadRequest, ErrorInvalidLength);
		return false;
	}
	if ((Request->Verb == EHttpServerRequestVerbs::VERB_POST || Request->Verb == EHttpServerRequestVerbs::VERB_PUT) && !bHasLength)
	{
		FailRead(EHttpServerResponseCodes::LengthRequired, ErrorMissingLength);
		return false;
	}
	// ContentLength clamps the length to at least 0, so only the 64 MiB upper bound is checked,
	// which also keeps the int32 cast in Reserve below in range.
	if (Length > MaxBodyBytes)
	{
		FailRead(EHttpServerResponseCodes::RequestTooLarge, ErrorRequestSize);
		return false;
	}
	BodyBytesToRead = Length;
	Request->Body.Reserve(static_cast<int32>(Length));
	return true;
}

void FHttpConnection::ProcessRequest()
{
	// Without a connection header, bKeepAlive keeps its previous value, true on a new connection;
	// HTTP/1.1 stays open unless "close" is among the values, and other versions stay open only
	// when "Keep-Alive" is.
	if (const TArray<FString>* Connection = Request->Headers.Find(TEXT("connection")))
	{
		bKeepAlive = Request->HttpVersion == HttpVersion::EHttpServerHttpVersion::HTTP_VERSION_1_1
			? !Connection->Contains(FString(TEXT("close")))
			: Connection->Contains(FString(TEXT("Keep-Alive")));
	}
	// From here until OnProcessed the socket is watched for no events.
	SetState(EHttpConnectionState::AwaitingProcessing);

	FHttpServerLoop* const OwnLoop = &Loop;
	// The callback holds a weak pointer so an answer arriving after the connection is freed is
	// dropped, and it holds the request number so OnProcessed can ignore an answer to an older
	// request; OwnLoop is only compared, never dereferenced.
	const FHttpResultCallback OnComplete = [WeakThis = std::weak_ptr<FHttpConnection>(shared_from_this()), Inbox = Loop.GetInbox(), OwnLoop,
		RequestNumber = LastRequestNumber, Port = Listener->Port, Id = ConnectionId](TUniquePtr<FHttpServerResponse>&& Completed)
	{
		// Logged on the thread that completes the request.
		UE_LOG(LogHttpConnection, Verbose, TEXT("EndProcessRequest [%u][%u]-%u : %d"), Port, Id, RequestNumber,
			Completed.IsValid() ? static_cast<int32>(Completed->Code) : -1);
		// Completing on the connection's own loop thread, as when a handler answers inside
		// Dispatch, goes straight to OnProcessed, which starts writing before Dispatch returns.
		if (FHttpServerLoop::GetCurrent() == OwnLoop)
		{
			if (const std::shared_ptr<FHttpConnection> This = WeakThis.lock())
			{
				This->OnProcessed(RequestNumber, MoveTemp(Completed));
			}
			return;
		}
		// Another thread: the connection's own loop takes it from here, woken alone.
		Inbox->Post([WeakThis, RequestNumber, Completed = MoveTemp(Completed)]() mutable
		{
			if (const std::shared_ptr<FHttpConnection> This = WeakThis.lock())
			{
				This->OnProcessed(RequestNumber, MoveTemp(Completed));
			}
		});
	};
	// Dispatch returns false when no route accepted the request; the 404 goes through OnProcessed
	// with the current number so the same checks apply.
	if (!Listener->Router->Dispatch(*Request, OnComplete))
	{
		OnProcessed(LastRequestNumber, FHttpServerResponse::Error(EHttpServerResponseCodes::NotFound, ErrorRouteNotFound));
	}
}

void FHttpConnection::OnProcessed(uint32 RequestNumber, TUniquePtr<FHttpServerResponse> Completed)
{
	// Stale answers are dropped: RequestStop or Destroy may already have moved the connection on,
	// or it may be reading a newer request.
	if (State != EHttpConnectionState::AwaitingProcessing || RequestNumber != LastRequestNumber)
	{
		return;
	}
	// A handler that completes with no response gets a bare ServerError, and the connection closes
	// after it.
	if (!Completed.IsValid())
	{
		UE_LOG(LogHttpConnection, Error, TEXT("A route handler completed a request without a response"));
		Completed = MakeUnique<FHttpServerResponse>();
		Completed->Code = EHttpServerResponseCodes::ServerError;
		bKeepAlive = false;
	}
	BeginWrite(MoveTemp(Completed));
	UpdateWatchedEvents();
}

void FHttpConnection::FailRead(EHttpServerResponseCodes Code, const TCHAR* Error)
{
	UE_LOG(LogHttpConnection, Error, TEXT("%s"), Error);
	// A read error closes the connection once its error response is written.
	bKeepAlive = false;
	TUniquePtr<FHttpServerResponse> Failure = FHttpServerResponse::Error(Code, Error);
	if (Request.IsValid())
	{
		Failure->HttpVersion = Request->HttpVersion;
	}
	BeginWrite(MoveTemp(Failure));
}

void FHttpConnection::BeginWrite(TUniquePtr<FHttpServerResponse> InResponse)
{
	// Writing counts as busy, so arriving here from AwaitingProcessing or Reading leaves
	// BusyConnections unchanged.
	SetState(EHttpConnectionState::Writing);
	Response = MoveTemp(InResponse);
	if (Request.IsValid())
	{
		Response->HttpVersion = Request->HttpVersion;
	}
	if (bKeepAlive)
	{
		// The timeout is printed with %f, e.g. "timeout=15.000000".
		Response->Headers.Add(TEXT("keep-alive"), TArray<FString>{FString::Printf(TEXT("timeout=%f"), static_cast<float>(ConnectionKeepAliveTimeout))});
	}
	// Content-Length is set from the body that will be sent, e.g. 0 for an empty body.
	Response->Headers.Add(TEXT("content-length"), TArray<FString>{FString::FromInt(Response->Body.Num())});

	// The status line holds the version text and the numeric code with no reason phrase; each
	// header value gets a line of its own.
	FString Head = FString::Printf(TEXT("%s %d\r\n"), *HttpVersion::ToString(Response->HttpVersion), static_cast<int32>(Response->Code));
	for (const TPair<FString, TArray<FString>>& Header : Response->Headers)
	{
		for (const FString& Value : Header.Value)
		{
			Head += Header.Key;
			Head += TEXT(": ");
			Head += Value;
			Head += TEXT("\r\n");
		}
	}
	Head += TEXT("\r\n");
	// The head is converted to UTF-8 once and kept in ResponseHead so partial sends can resume at
	// any byte.
	const FTCHARToUTF8 HeadUtf8(*Head, Head.Len());
	ResponseHead.Reset();
	ResponseHead.Append(reinterpret_cast<const uint8*>(HeadUtf8.Get()), HeadUtf8.Length());
	HeadWritten = 0;
	BodyWritten = 0;
	LastProgress = FPlatformTime::Seconds();
	// The first send is tried at once; whatever the socket cannot take now is sent on later
	// EPOLLOUT events after UpdateWatchedEvents asks for them.
	ContinueWrite();
}

void FHttpConnection::ContinueWrite()
{
	while (HeadWritten < ResponseHead.Num() || BodyWritten < Response->Body.Num())
	{
		iovec Parts[2];
		int32 PartCount = 0;
		if (HeadWritten < ResponseHead.Num())
		{
			// Head and body go out in one gather write, without copying the body into the head
			// buffer.
			Parts[PartCount++] = {ResponseHead.GetData() + HeadWritten, static_cast<size_t>(ResponseHead.Num() - HeadWritten)};
		}
		if (BodyWritten < Response->Body.Num())
		{
			Parts[PartCount++] = {Response->Body.GetData() + BodyWritten, static_cast<size_t>(Response->Body.Num() - BodyWritten)};
		}
		msghdr Message{};
		Message.msg_iov = Parts;
		Message.msg_iovlen = PartCount;
		// MSG_NOSIGNAL makes a closed peer give EPIPE instead of raising SIGPIPE.
		const ssize_t Sent = ::sendmsg(Socket, &Message, MSG_NOSIGNAL);
		if (Sent < 0)
		{
			if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)
			{
				return;
			}
			UE_LOG(LogHttpConnection, Error, TEXT("%s"), ErrorSocketSend);
			Destroy(ErrorSocketSend);
			return;
		}
		LastProgress = FPlatformTime::Seconds();
		// A partial send is split between head and body: with 100 head bytes left and 300 sent,
		// HeadWritten grows by 100 and BodyWritten by 200.
		int64 Left = Sent;
		const int64 HeadPart = FMath::Min<int64>(Left, ResponseHead.Num() - HeadWritten);
		HeadWritten += HeadPart;
		Left -= HeadPart;
		BodyWritten += Left;
	}
	CompleteWrite();
}

void FHttpConnection::CompleteWrite()
{
	// The request stays until the next one is read: a handler that completed at once may still be using it.
	Response.Reset();
	// After a stop the connection closes even when the client asked to keep it open; otherwise it
	// waits for the next request.
	if (bKeepAlive && !bStopRequested)
	{
		SetState(EHttpConnectionState::AwaitingRead);
	}
	else
	{
		Destroy(TEXT("write complete"));
	}
}

void FHttpConnection::RequestStop()
{
	bStopRequested = true;
	// A connection that is Writing finishes, and then CompleteWrite sees bStopRequested and closes
	// it; a Destroyed one is left alone.
	switch (State)
	{
	case EHttpConnectionState::AwaitingRead:
	case EHttpConnectionState::Reading:
		Destroy(TEXT("listener stopped"));
		break;
	case EHttpConnectionState::AwaitingProcessing:
	{
		// The handler has not answered: the client learns that the server went away.
		TUniquePtr<FHttpServerResponse> Unavailable = MakeUnique<FHttpServerResponse>();
		Unavailable->Code = EHttpServerResponseCodes::ServiceUnavail;
		Unavailable->Headers.Add(TEXT("connection"), TArray<FString>{TEXT("close")});
		bKeepAlive = false;
		BeginWrite(MoveTemp(Unavailable));
		// BeginWrite may leave data unsent while the interest set is still empty from
		// AwaitingProcessing, so it is updated here.
		UpdateWatchedEvents();
		break;
	}
	default:
		break;
	}
}

void FHttpConnection::Destroy(const TCHAR* Reason)
{
	// Later calls do nothing, so several failure paths may each reach Destroy.
	if (State == EHttpConnectionState::Destroyed)
	{
		return;
	}
	UE_LOG(LogHttpConnection, Verbose, TEXT("Connection %u of port %u closed: %s"), ConnectionId, Listener->Port, Reason);
	// Leaving a busy state here gives BusyConnections back its count.
	SetState(EHttpConnectionState::Destroyed);
	// Out of the loop's epoll set before the close: a child process forked meanwhile may still hold the socket open,
	// and epoll would keep reporting it for a connection that is about to be freed.
	Loop.Unwatch(Socket);
	::close(Socket);
	Socket = -1;
	Loop.NoteDestroyedConnection();
}
