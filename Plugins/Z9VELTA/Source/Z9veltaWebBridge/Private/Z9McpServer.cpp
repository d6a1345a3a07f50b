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
#include "Misc/ScopeLock.h"
#include "Policies/PrettyJsonPrintPolicy.h"
#include "Serialization/JsonSerializer.h"
#include "Serialization/JsonWriter.h"
#include "Z9McpHandler.h"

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

	void CompleteJson(const FHttpResultCallback& OnComplete, const FString& ReplyText)
	{
		TUniquePtr<FHttpServerResponse> Response = FHttpServerResponse::Create(ReplyText, TEXT("application/json"));
		Response->Headers.Add(TEXT("Access-Control-Allow-Origin"), TArray<FString>{TEXT("*")});
		OnComplete(MoveTemp(Response));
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
		FString Text;
		if (Length > 0)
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
	// The port is bound at once, so that a port already in use fails the start instead of a later, silent bind.
	Router = FHttpServerModule::Get().GetHttpRouter(InPort, /*bFailOnBindFailure*/ true);
	if (!Router.IsValid())
	{
		UE_LOG(LogZ9Mcp, Warning, TEXT("Z9 MCP: failed to acquire HTTP router on port %u"), InPort);
		return false;
	}
	RegisterRoutes();
	FHttpServerModule::Get().StartAllListeners();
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
	if (Router.IsValid())
	{
		for (const FHttpRouteHandle& Handle : RouteHandles)
		{
			Router->UnbindRoute(Handle);
		}
	}
	RouteHandles.Empty();
	// No handler runs any more; tool tasks already posted run now, so every accepted request is answered before
	// the listeners close.
	if (IsInGameThread())
	{
		FTaskGraphInterface::Get().ProcessThreadUntilIdle(ENamedThreads::GameThread);
	}
	FHttpServerModule::Get().StopAllListeners();
	Router.Reset();
	bRunning = false;
	Port = 0;
	UE_LOG(LogZ9Mcp, Log, TEXT("Z9 MCP: server stopped"));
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
}
