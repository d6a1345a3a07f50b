#include "Z9McpServer.h"

#include "Async/TaskGraphInterfaces.h"
#include "Containers/StringConv.h"
#include "CoreGlobals.h"
#include "Dom/JsonObject.h"
#include "Dom/JsonValue.h"
#include "HAL/CriticalSection.h"
#include "HttpPath.h"
#include "HttpRequestHandler.h"
#include "HttpResultCallback.h"
#include "HttpServerConstants.h"
#include "HttpServerModule.h"
#include "HttpServerRequest.h"
#include "HttpServerResponse.h"
#include "IHttpRouter.h"
#include "Misc/ConfigCacheIni.h"
#include "Misc/Optional.h"
#include "Misc/Parse.h"
#include "Misc/ScopeLock.h"
#include "Policies/PrettyJsonPrintPolicy.h"
#include "Serialization/JsonSerializer.h"
#include "Serialization/JsonWriter.h"
#include "Z9McpHandler.h"
#include "Z9OutsideText.h"

DEFINE_LOG_CATEGORY(LogZ9Mcp);
DEFINE_LOG_CATEGORY(LogZ9McpHandler);

namespace
{
	/** Largest request body handed to the handler. */
	constexpr int32 MaxRequestBodyBytes = 16 * 1024 * 1024;

	TSharedPtr<FZ9McpHandler> SharedHandler;
	FCriticalSection SharedHandlerLock;

	TSharedPtr<FZ9McpHandler> GetSharedHandler()
	{
		FScopeLock Lock(&SharedHandlerLock);
		if (!SharedHandler.IsValid())
		{
			SharedHandler = MakeShared<FZ9McpHandler>();
		}
		return SharedHandler;
	}

	/** http or https, host localhost, 127.0.0.1 or [::1], optional numeric port, nothing else. */
	bool IsLoopbackOrigin(const FString& Origin)
	{
		FString Rest;
		if (Origin.StartsWith(TEXT("http://"), ESearchCase::IgnoreCase))
		{
			Rest = Origin.RightChop(7);
		}
		else if (Origin.StartsWith(TEXT("https://"), ESearchCase::IgnoreCase))
		{
			Rest = Origin.RightChop(8);
		}
		else
		{
			return false;
		}
		for (const TCHAR* Host : {TEXT("localhost"), TEXT("127.0.0.1"), TEXT("[::1]")})
		{
			if (!Rest.StartsWith(Host, ESearchCase::IgnoreCase))
			{
				continue;
			}
			const FString AfterHost = Rest.RightChop(FCString::Strlen(Host));
			if (AfterHost.IsEmpty())
			{
				return true;
			}
			if (AfterHost[0] != TEXT(':') || AfterHost.Len() < 2 || AfterHost.Len() > 6)
			{
				return false;
			}
			for (int32 Index = 1; Index < AfterHost.Len(); ++Index)
			{
				if (AfterHost[Index] < TEXT('0') || AfterHost[Index] > TEXT('9'))
				{
					return false;
				}
			}
			return true;
		}
		return false;
	}

	/** False (and the request answered with 403, empty body) when an Origin header names a non-loopback origin. */
	bool PassesOriginCheck(const FHttpServerRequest& Request, const FHttpResultCallback& OnComplete)
	{
		if (const TArray<FString>* Origins = Request.Headers.Find(TEXT("Origin")))
		{
			for (const FString& Origin : *Origins)
			{
				if (!IsLoopbackOrigin(Origin))
				{
					TUniquePtr<FHttpServerResponse> Response = MakeUnique<FHttpServerResponse>();
					Response->Code = EHttpServerResponseCodes::Forbidden;
					OnComplete(MoveTemp(Response));
					return false;
				}
			}
		}
		return true;
	}

	/** The handler's reply as a 200 JSON response; no reply text (a notification or a response) as 202 with no body. */
	void CompleteJson(const FHttpResultCallback& OnComplete, const FString& ReplyText)
	{
		TUniquePtr<FHttpServerResponse> Response;
		if (ReplyText.IsEmpty())
		{
			Response = MakeUnique<FHttpServerResponse>();
			Response->Code = EHttpServerResponseCodes::Accepted;
		}
		else
		{
			Response = FHttpServerResponse::Create(ReplyText, TEXT("application/json"));
		}
		Response->Headers.Add(TEXT("Access-Control-Allow-Origin"), TArray<FString>{TEXT("*")});
		OnComplete(MoveTemp(Response));
	}

	const TCHAR* const ListenerSection = TEXT("HTTPServer.Listeners");
	const TCHAR* const ListenerOverridesKey = TEXT("ListenerOverrides");
	const TCHAR* const LoopbackAddress = TEXT("127.0.0.1");

	/** The settings of an override entry without its parentheses, as the engine reads them. */
	FString OverrideSettings(const FString& Entry)
	{
		FString Settings = Entry.TrimStartAndEnd();
		Settings.ReplaceInline(TEXT("("), TEXT(""));
		Settings.ReplaceInline(TEXT(")"), TEXT(""));
		return Settings;
	}

	/** The settings of the first override entry for the port (the one the engine takes), or null. */
	TOptional<FString> FindPortOverride(const TArray<FString>& Overrides, uint32 InPort)
	{
		for (const FString& Entry : Overrides)
		{
			FString Settings = OverrideSettings(Entry);
			uint32 EntryPort = 0;
			if (FParse::Value(*Settings, TEXT("Port="), EntryPort) && EntryPort == InPort)
			{
				return Settings;
			}
		}
		return {};
	}

	/** Whether the engine's listener of the port would bind the loopback interface only, as the engine ini says now. */
	bool ListenerBindsLoopbackOnly(uint32 InPort)
	{
		FString Address = TEXT("localhost");
		GConfig->GetString(ListenerSection, TEXT("DefaultBindAddress"), Address, GEngineIni);
		TArray<FString> Overrides;
		GConfig->GetArray(ListenerSection, ListenerOverridesKey, Overrides, GEngineIni);
		if (const TOptional<FString> Settings = FindPortOverride(Overrides, InPort))
		{
			FParse::Value(**Settings, TEXT("BindAddress="), Address);
		}
		return Address.Equals(TEXT("localhost"), ESearchCase::IgnoreCase) || Address.Equals(LoopbackAddress) || Address.Equals(TEXT("::1"));
	}

	/**
	 * Makes the port's listener bind 127.0.0.1, whatever the editor's default bind address: an override entry for the
	 * port goes first in [HTTPServer.Listeners] ListenerOverrides (the engine takes the first entry naming a port),
	 * with the other settings of an entry the port had. Unless that entry sets them, the listener also queues and
	 * accepts enough connections at once for several MCP clients connecting together (the engine's defaults are 16
	 * queued and one accepted per frame). Returns the entry added.
	 */
	FString AddLoopbackOverride(uint32 InPort)
	{
		TArray<FString> Overrides;
		GConfig->GetArray(ListenerSection, ListenerOverridesKey, Overrides, GEngineIni);
		FString Entry = FString::Printf(TEXT("(Port=%u,BindAddress=%s"), InPort, LoopbackAddress);
		bool bBacklogGiven = false;
		bool bAcceptsGiven = false;
		if (const TOptional<FString> Settings = FindPortOverride(Overrides, InPort))
		{
			TArray<FString> Pairs;
			Settings->ParseIntoArray(Pairs, TEXT(","), true);
			for (const FString& Pair : Pairs)
			{
				const FString Trimmed = Pair.TrimStartAndEnd();
				if (!Trimmed.StartsWith(TEXT("Port=")) && !Trimmed.StartsWith(TEXT("BindAddress=")))
				{
					Entry += TEXT(",") + Trimmed;
					bBacklogGiven |= Trimmed.StartsWith(TEXT("ConnectionsBacklogSize="));
					bAcceptsGiven |= Trimmed.StartsWith(TEXT("MaxConnectionsAcceptPerFrame="));
				}
			}
		}
		if (!bBacklogGiven)
		{
			Entry += TEXT(",ConnectionsBacklogSize=64");
		}
		if (!bAcceptsGiven)
		{
			Entry += TEXT(",MaxConnectionsAcceptPerFrame=32");
		}
		Entry += TEXT(")");
		Overrides.Insert(Entry, 0);
		GConfig->SetArray(ListenerSection, ListenerOverridesKey, Overrides, GEngineIni);
		return Entry;
	}

	/** Takes the entry AddLoopbackOverride added out of the list again. */
	void RemoveOverride(const FString& Entry)
	{
		TArray<FString> Overrides;
		if (GConfig && !Entry.IsEmpty() && GConfig->GetArray(ListenerSection, ListenerOverridesKey, Overrides, GEngineIni) > 0)
		{
			Overrides.RemoveSingle(Entry);
			GConfig->SetArray(ListenerSection, ListenerOverridesKey, Overrides, GEngineIni);
		}
	}

	FString BodyTooLargeReply()
	{
		TSharedRef<FJsonObject> Error = MakeShared<FJsonObject>();
		Error->SetNumberField(TEXT("code"), -32600);
		Error->SetStringField(TEXT("message"), TEXT("Request body too large: the limit is 16 MB."));
		TSharedRef<FJsonObject> Envelope = MakeShared<FJsonObject>();
		Envelope->SetStringField(TEXT("jsonrpc"), TEXT("2.0"));
		Envelope->SetField(TEXT("id"), MakeShared<FJsonValueNull>());
		Envelope->SetObjectField(TEXT("error"), Error);
		FString Text;
		FJsonSerializer::Serialize(Envelope, TJsonWriterFactory<>::Create(&Text));
		return Text;
	}

	bool HandleJsonRpcPost(const FHttpServerRequest& Request, const FHttpResultCallback& OnComplete)
	{
		if (!PassesOriginCheck(Request, OnComplete))
		{
			return true;
		}
		if (Request.Body.Num() > MaxRequestBodyBytes)
		{
			CompleteJson(OnComplete, BodyTooLargeReply());
			return true;
		}
		int32 Length = Request.Body.Num();
		if (Length > 0 && Request.Body[Length - 1] == 0)
		{
			--Length;
		}
		// The engine's conversion would turn invalid UTF-8 into other characters, a quote or bracket among the bytes
		// it swallows; such a body is left empty, which the handler answers with its parse error.
		FString Text;
		if (Length > 0 && FZ9OutsideText::IsValidUtf8(Request.Body.GetData(), Length))
		{
			const FUTF8ToTCHAR Converted(reinterpret_cast<const ANSICHAR*>(Request.Body.GetData()), Length);
			Text = FString(Converted.Length(), Converted.Get());
		}
		const TSharedPtr<FZ9McpHandler> Handler = GetSharedHandler();
		Handler->HandleRequest(Text, FZ9McpReplyDelegate::CreateLambda([OnComplete](const FString& ReplyText)
		{
			CompleteJson(OnComplete, ReplyText);
		}));
		return true;
	}
}

FZ9McpServer::~FZ9McpServer()
{
	Stop();
	RouteHandles.Empty();
	Router.Reset();
}

bool FZ9McpServer::Start(uint32 InPort)
{
	if (bRunning)
	{
		return true;
	}
	// Loopback only: the port's own listener override, whatever the editor's default bind address is.
	if (!GConfig)
	{
		UE_LOG(LogZ9Mcp, Warning, TEXT("Z9 MCP: cannot restrict port %u to the loopback interface (no engine configuration); the server is not started"), InPort);
		return false;
	}
	const FString LoopbackOverride = AddLoopbackOverride(InPort);
	if (!ListenerBindsLoopbackOnly(InPort))
	{
		RemoveOverride(LoopbackOverride);
		UE_LOG(LogZ9Mcp, Warning, TEXT("Z9 MCP: cannot restrict port %u to the loopback interface (listener override not applied); the server is not started"), InPort);
		return false;
	}
	FHttpServerModule& HttpServer = FHttpServerModule::Get();
	Router = HttpServer.GetHttpRouter(InPort, /*bFailOnBindFailure*/ true);
	if (Router.IsValid())
	{
		RegisterRoutes();
		// The engine binds its listeners here when they are not running yet. Asking for the port's router again tells
		// whether that worked: a listener that failed to bind is replaced by one that tries again, and none comes back
		// when that fails too.
		HttpServer.StartAllListeners();
		const TSharedPtr<IHttpRouter> Listening = HttpServer.GetHttpRouter(InPort, /*bFailOnBindFailure*/ true);
		if (Listening != Router)
		{
			UnbindRoutes();
			Router = Listening;
			RegisterRoutes();
		}
	}
	if (!Router.IsValid())
	{
		RemoveOverride(LoopbackOverride);
		UE_LOG(LogZ9Mcp, Warning, TEXT("Z9 MCP: failed to acquire HTTP router on port %u"), InPort);
		return false;
	}
	ListenerOverride = LoopbackOverride;
	Port = InPort;
	bRunning = true;
	UE_LOG(LogZ9Mcp, Log, TEXT("Z9 MCP: server listening on http://127.0.0.1:%u"), InPort);
	return true;
}

void FZ9McpServer::Stop()
{
	if (!bRunning)
	{
		return;
	}
	UnbindRoutes();
	// No handler runs any more; tool tasks already posted run now, so every accepted request is answered before
	// the listeners close.
	if (IsInGameThread())
	{
		FTaskGraphInterface::Get().ProcessThreadUntilIdle(ENamedThreads::GameThread);
	}
	FHttpServerModule::Get().StopAllListeners();
	RemoveOverride(ListenerOverride);
	ListenerOverride.Empty();
	Router.Reset();
	bRunning = false;
	Port = 0;
	UE_LOG(LogZ9Mcp, Log, TEXT("Z9 MCP: server stopped"));
}

void FZ9McpServer::UnbindRoutes()
{
	if (Router.IsValid())
	{
		for (const FHttpRouteHandle& Handle : RouteHandles)
		{
			Router->UnbindRoute(Handle);
		}
	}
	RouteHandles.Empty();
}

void FZ9McpServer::RegisterRoutes()
{
	if (!Router.IsValid())
	{
		return;
	}
	RouteHandles.Add(Router->BindRoute(FHttpPath(TEXT("/health")), EHttpServerRequestVerbs::VERB_GET,
		FHttpRequestHandler::CreateLambda([](const FHttpServerRequest& Request, const FHttpResultCallback& OnComplete)
		{
			if (PassesOriginCheck(Request, OnComplete))
			{
				OnComplete(FHttpServerResponse::Create(TEXT("{\"status\":\"ok\",\"service\":\"z9velta-ue-mcp\"}"), TEXT("application/json")));
			}
			return true;
		})));
	RouteHandles.Add(Router->BindRoute(FHttpPath(TEXT("/sse")), EHttpServerRequestVerbs::VERB_GET,
		FHttpRequestHandler::CreateLambda([](const FHttpServerRequest& Request, const FHttpResultCallback& OnComplete)
		{
			if (PassesOriginCheck(Request, OnComplete))
			{
				TUniquePtr<FHttpServerResponse> Response = FHttpServerResponse::Create(TEXT("event: endpoint\ndata: /sse\n\n"), TEXT("text/event-stream"));
				Response->Headers.Add(TEXT("Cache-Control"), TArray<FString>{TEXT("no-cache")});
				Response->Headers.Add(TEXT("Access-Control-Allow-Origin"), TArray<FString>{TEXT("*")});
				OnComplete(MoveTemp(Response));
			}
			return true;
		})));
	RouteHandles.Add(Router->BindRoute(FHttpPath(TEXT("/sse")), EHttpServerRequestVerbs::VERB_POST, FHttpRequestHandler::CreateStatic(&HandleJsonRpcPost)));
	RouteHandles.Add(Router->BindRoute(FHttpPath(TEXT("/mcp")), EHttpServerRequestVerbs::VERB_POST, FHttpRequestHandler::CreateStatic(&HandleJsonRpcPost)));
	// The server offers no event stream on its MCP endpoint.
	RouteHandles.Add(Router->BindRoute(FHttpPath(TEXT("/mcp")), EHttpServerRequestVerbs::VERB_GET,
		FHttpRequestHandler::CreateLambda([](const FHttpServerRequest& Request, const FHttpResultCallback& OnComplete)
		{
			if (PassesOriginCheck(Request, OnComplete))
			{
				TUniquePtr<FHttpServerResponse> Response = MakeUnique<FHttpServerResponse>();
				Response->Code = EHttpServerResponseCodes::BadMethod;
				Response->Headers.Add(TEXT("Allow"), TArray<FString>{TEXT("POST")});
				OnComplete(MoveTemp(Response));
			}
			return true;
		})));
}
