// FHttpServerModule over cpp-httplib: one listener per port on the configured bind address (loopback by default),
// routers with exact path and verb matching, and replies that a handler may hand back later from any thread.
#include "HttpServerModule.h"

#include "Containers/StringConv.h"
#include "Logging/LogMacros.h"
#include "Misc/CommandLine.h"
#include "Misc/ConfigCacheIni.h"
#include "Misc/Parse.h"
#include "Modules/ModuleManager.h"

#include <httplib.h>

#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <shared_mutex>
#include <thread>

DEFINE_LOG_CATEGORY_STATIC(LogHttpServerModule, Log, All);
DEFINE_LOG_CATEGORY_STATIC(LogHttpListener, Log, All);

namespace
{
	// Largest request body a listener reads; larger ones get 413.
	constexpr size_t MaxRequestBodyBytes = 64u * 1024u * 1024u;
	constexpr int32 WorkerThreadsPerListener = 64;

	EHttpServerRequestVerbs VerbFromMethod(const std::string& Method)
	{
		if (Method == "GET") return EHttpServerRequestVerbs::VERB_GET;
		if (Method == "POST") return EHttpServerRequestVerbs::VERB_POST;
		if (Method == "PUT") return EHttpServerRequestVerbs::VERB_PUT;
		if (Method == "PATCH") return EHttpServerRequestVerbs::VERB_PATCH;
		if (Method == "DELETE") return EHttpServerRequestVerbs::VERB_DELETE;
		if (Method == "OPTIONS") return EHttpServerRequestVerbs::VERB_OPTIONS;
		return EHttpServerRequestVerbs::VERB_NONE;
	}

	class FHttpRouter : public IHttpRouter
	{
	public:
		virtual FHttpRouteHandle BindRoute(const FHttpPath& HttpPath, const EHttpServerRequestVerbs& HttpVerbs, const FHttpRequestHandler& Handler) override
		{
			if (!HttpPath.IsValidPath() || HttpVerbs == EHttpServerRequestVerbs::VERB_NONE)
			{
				UE_LOG(LogHttpServerModule, Error, TEXT("BindRoute: invalid path '%s' or no verb"), *HttpPath.GetPath());
				return nullptr;
			}
			std::unique_lock<std::shared_mutex> Lock(Mutex);
			for (const FHttpRouteHandle& Route : Routes)
			{
				if (Route->Path.Equals(HttpPath.GetPath(), ESearchCase::CaseSensitive) && EnumHasAnyFlags(Route->Verbs, HttpVerbs))
				{
					UE_LOG(LogHttpServerModule, Error, TEXT("BindRoute: '%s' is already bound for that verb"), *HttpPath.GetPath());
					return nullptr;
				}
			}
			FHttpRouteHandle Handle = MakeShared<FHttpRouteHandleInternal>(HttpPath.GetPath(), HttpVerbs, Handler);
			Routes.Add(Handle);
			return Handle;
		}

		virtual void UnbindRoute(const FHttpRouteHandle& RouteHandle) override
		{
			// Waits for handlers that are running, so that none runs after this returns.
			std::unique_lock<std::shared_mutex> Lock(Mutex);
			Routes.Remove(RouteHandle);
		}

		// True when a bound handler took the request.
		bool Dispatch(const FHttpServerRequest& Request, const FHttpResultCallback& OnComplete)
		{
			std::shared_lock<std::shared_mutex> Lock(Mutex);
			if (!Request.RelativePath.IsValidPath())
			{
				return false;
			}
			for (const FHttpRouteHandle& Route : Routes)
			{
				if (Route->Path.Equals(Request.RelativePath.GetPath(), ESearchCase::CaseSensitive) && EnumHasAnyFlags(Route->Verbs, Request.Verb)
					&& Route->Handler.IsBound() && Route->Handler.Execute(Request, OnComplete))
				{
					return true;
				}
			}
			return false;
		}

	private:
		std::shared_mutex Mutex;
		TArray<FHttpRouteHandle> Routes;
	};

	// What a request's connection waits on: its response, or the listener stopping.
	struct FListenerState
	{
		std::mutex Mutex;
		std::condition_variable Condition;
		bool bStopping = false;
	};

	struct FPendingResponse
	{
		bool bDone = false;
		TUniquePtr<FHttpServerResponse> Response;
	};

	void WriteResponse(const FHttpServerResponse& Response, httplib::Response& Out)
	{
		Out.status = static_cast<int>(Response.Code == EHttpServerResponseCodes::Unknown ? EHttpServerResponseCodes::ServerError : Response.Code);
		std::string ContentType;
		for (const TPair<FString, TArray<FString>>& Header : Response.Headers)
		{
			const FString Joined = FString::Join(Header.Value, TEXT(", "));
			if (Header.Key.Equals(TEXT("content-type")))
			{
				ContentType = ToUtf8(Joined);
				continue;
			}
			Out.set_header(ToUtf8(Header.Key), ToUtf8(Joined));
		}
		if (Response.Body.Num() > 0 || !ContentType.empty())
		{
			Out.set_content(reinterpret_cast<const char*>(Response.Body.GetData()), static_cast<size_t>(Response.Body.Num()),
				ContentType.empty() ? "application/octet-stream" : ContentType.c_str());
		}
	}

	TMap<uint32, uint32> ReadPortMap()
	{
		// -HttpServerPortMap=30011:0,8080:18080 listens on the second port when the first is asked for (0: any free port);
		// without the option, PortMap= of [HTTPServer.Listeners] in the engine ini gives the same list.
		TMap<uint32, uint32> Map;
		FString Spec;
		if (!FParse::Value(FCommandLine::Get(), TEXT("HttpServerPortMap="), Spec, /*bShouldStopOnSeparator*/ false)
			&& !(GConfig && GConfig->GetString(TEXT("HTTPServer.Listeners"), TEXT("PortMap"), Spec, GEngineIni)))
		{
			return Map;
		}
		TArray<FString> Pairs;
		Spec.ParseIntoArray(Pairs, TEXT(","), true);
		for (const FString& Pair : Pairs)
		{
			FString From, To;
			if (Pair.Split(TEXT(":"), &From, &To) && From.IsNumeric() && To.IsNumeric())
			{
				Map.Add(static_cast<uint32>(FCString::Atoi(*From)), static_cast<uint32>(FCString::Atoi(*To)));
			}
		}
		return Map;
	}

	std::string ReadBindAddress()
	{
		FString Address = TEXT("127.0.0.1");
		if (GConfig)
		{
			FString Configured;
			if (GConfig->GetString(TEXT("HTTPServer.Listeners"), TEXT("DefaultBindAddress"), Configured, GEngineIni) && !Configured.IsEmpty())
			{
				Address = Configured.Equals(TEXT("any")) ? FString(TEXT("0.0.0.0")) : Configured;
			}
		}
		return ToUtf8(Address);
	}
}

class FHttpListener
{
public:
	FHttpListener(uint32 InPort, uint32 InBindPort) : Port(InPort), BindPort(InBindPort), Router(MakeShared<FHttpRouter>())
	{
	}

	~FHttpListener()
	{
		Stop();
	}

	bool IsListening() const { return Thread.joinable(); }

	// Binds the port and starts serving; false when the port cannot be bound.
	bool Start()
	{
		if (IsListening())
		{
			return true;
		}
		State = std::make_shared<FListenerState>();
		Server = std::make_unique<httplib::Server>();
		Server->new_task_queue = []() { return new httplib::ThreadPool(WorkerThreadsPerListener); };
		Server->set_payload_max_length(MaxRequestBodyBytes);
		Server->set_keep_alive_max_count(100000);
		Server->set_keep_alive_timeout(2);
		Server->set_tcp_nodelay(true);
		// SO_REUSEADDR only: another process listening on the port makes the bind fail instead of sharing the port.
		Server->set_socket_options([](socket_t Socket)
		{
			int Yes = 1;
			setsockopt(Socket, SOL_SOCKET, SO_REUSEADDR, &Yes, sizeof(Yes));
		});
		const auto Handler = [Router = Router, SharedState = State](const httplib::Request& Request, httplib::Response& Response)
		{
			Serve(*Router, SharedState, Request, Response);
		};
		const std::string AnyPath = ".*";
		Server->Get(AnyPath, Handler);
		Server->Post(AnyPath, Handler);
		Server->Put(AnyPath, Handler);
		Server->Patch(AnyPath, Handler);
		Server->Delete(AnyPath, Handler);
		Server->Options(AnyPath, Handler);

		const std::string Address = ReadBindAddress();
		int Bound = -1;
		if (BindPort == 0)
		{
			Bound = Server->bind_to_any_port(Address);
		}
		else if (Server->bind_to_port(Address, static_cast<int>(BindPort)))
		{
			Bound = static_cast<int>(BindPort);
		}
		if (Bound <= 0)
		{
			UE_LOG(LogHttpListener, Error, TEXT("HttpListener unable to bind to %s:%u"), *FString(UTF8_TO_TCHAR(Address.c_str())), BindPort);
			Server.reset();
			return false;
		}
		ListenPort = Bound;
		Thread = std::thread([RawServer = Server.get()]() { RawServer->listen_after_bind(); });
		while (!Server->is_running())
		{
			std::this_thread::yield();
		}
		UE_LOG(LogHttpListener, Display, TEXT("Created new HttpListener on %s:%d"), *FString(UTF8_TO_TCHAR(Address.c_str())), ListenPort);
		return true;
	}

	void Stop()
	{
		if (!IsListening())
		{
			return;
		}
		{
			std::lock_guard<std::mutex> Lock(State->Mutex);
			State->bStopping = true;
		}
		State->Condition.notify_all();
		Server->stop();
		Thread.join();
		Server.reset();
		UE_LOG(LogHttpListener, Log, TEXT("HttpListener stopped listening on port %d"), ListenPort);
		ListenPort = -1;
	}

	static void Serve(FHttpRouter& Router, const std::shared_ptr<FListenerState>& SharedState, const httplib::Request& In, httplib::Response& Out)
	{
		FHttpServerRequest Request;
		Request.Verb = VerbFromMethod(In.method);
		Request.RelativePath = FHttpPath(FString(UTF8_TO_TCHAR(In.path.c_str())));
		for (const auto& Header : In.headers)
		{
			Request.Headers.FindOrAdd(FString(UTF8_TO_TCHAR(Header.first.c_str()))).Add(FString(UTF8_TO_TCHAR(Header.second.c_str())));
		}
		for (const auto& Param : In.params)
		{
			Request.QueryParams.Add(FString(UTF8_TO_TCHAR(Param.first.c_str())), FString(UTF8_TO_TCHAR(Param.second.c_str())));
		}
		Request.Body.Append(reinterpret_cast<const uint8*>(In.body.data()), static_cast<int32>(In.body.size()));

		const std::shared_ptr<FPendingResponse> Pending = std::make_shared<FPendingResponse>();
		const FHttpResultCallback OnComplete = [Pending, SharedState](TUniquePtr<FHttpServerResponse>&& Response)
		{
			{
				std::lock_guard<std::mutex> Lock(SharedState->Mutex);
				if (Pending->bDone)
				{
					return;
				}
				Pending->bDone = true;
				Pending->Response = MoveTemp(Response);
			}
			SharedState->Condition.notify_all();
		};

		if (!Router.Dispatch(Request, OnComplete))
		{
			WriteResponse(*FHttpServerResponse::Error(EHttpServerResponseCodes::NotFound, TEXT("errors.httpserver.route_handler_not_found"),
				FString::Printf(TEXT("No route bound for %s %s"), *FString(UTF8_TO_TCHAR(In.method.c_str())), *Request.RelativePath.GetPath())), Out);
			return;
		}

		std::unique_lock<std::mutex> Lock(SharedState->Mutex);
		SharedState->Condition.wait(Lock, [&]() { return Pending->bDone || SharedState->bStopping; });
		if (Pending->bDone && Pending->Response.IsValid())
		{
			const TUniquePtr<FHttpServerResponse> Response = MoveTemp(Pending->Response);
			Lock.unlock();
			WriteResponse(*Response, Out);
			return;
		}
		// Stopped before the handler completed (or it completed with no response): the connection is dropped.
		Out.status = 503;
		Out.set_header("Connection", "close");
	}

	const uint32 Port;
	const uint32 BindPort;
	int ListenPort = -1;
	TSharedRef<FHttpRouter> Router;

private:
	std::shared_ptr<FListenerState> State;
	std::unique_ptr<httplib::Server> Server;
	std::thread Thread;
};

struct FHttpServerModule::FImpl
{
	mutable std::mutex Mutex;
	std::map<uint32, std::unique_ptr<FHttpListener>> Listeners;
};

FHttpServerModule::FHttpServerModule() : Impl(new FImpl())
{
}

FHttpServerModule::~FHttpServerModule()
{
	StopAllListeners();
	delete Impl;
}

void FHttpServerModule::StartupModule()
{
}

void FHttpServerModule::ShutdownModule()
{
	StopAllListeners();
	std::lock_guard<std::mutex> Lock(Impl->Mutex);
	Impl->Listeners.clear();
}

FHttpServerModule& FHttpServerModule::Get()
{
	return FModuleManager::LoadModuleChecked<FHttpServerModule>(TEXT("HTTPServer"));
}

bool FHttpServerModule::IsAvailable()
{
	return FModuleManager::Get().IsModuleLoaded(TEXT("HTTPServer"));
}

TSharedPtr<IHttpRouter> FHttpServerModule::GetHttpRouter(uint32 Port, bool bFailOnBindFailure)
{
	std::lock_guard<std::mutex> Lock(Impl->Mutex);
	auto Existing = Impl->Listeners.find(Port);
	if (Existing != Impl->Listeners.end())
	{
		return Existing->second->Router;
	}
	const TMap<uint32, uint32> PortMap = ReadPortMap();
	const uint32* Mapped = PortMap.Find(Port);
	std::unique_ptr<FHttpListener> Listener = std::make_unique<FHttpListener>(Port, Mapped ? *Mapped : Port);
	if (bFailOnBindFailure && !Listener->Start())
	{
		return nullptr;
	}
	TSharedPtr<IHttpRouter> Router = Listener->Router;
	Impl->Listeners.emplace(Port, MoveTemp(Listener));
	return Router;
}

void FHttpServerModule::StartAllListeners()
{
	std::lock_guard<std::mutex> Lock(Impl->Mutex);
	UE_LOG(LogHttpServerModule, Log, TEXT("Starting all listeners..."));
	for (auto& Entry : Impl->Listeners)
	{
		Entry.second->Start();
	}
}

void FHttpServerModule::StopAllListeners()
{
	std::lock_guard<std::mutex> Lock(Impl->Mutex);
	for (auto& Entry : Impl->Listeners)
	{
		Entry.second->Stop();
	}
}

bool FHttpServerModule::HasPendingListeners() const
{
	std::lock_guard<std::mutex> Lock(Impl->Mutex);
	for (const auto& Entry : Impl->Listeners)
	{
		if (!Entry.second->IsListening())
		{
			return true;
		}
	}
	return false;
}

bool FHttpServerModule::IsAnyListenerActive() const
{
	std::lock_guard<std::mutex> Lock(Impl->Mutex);
	for (const auto& Entry : Impl->Listeners)
	{
		if (Entry.second->IsListening())
		{
			return true;
		}
	}
	return false;
}

int32 FHttpServerModule::GetBoundPort(uint32 Port) const
{
	std::lock_guard<std::mutex> Lock(Impl->Mutex);
	auto Existing = Impl->Listeners.find(Port);
	return Existing != Impl->Listeners.end() ? Existing->second->ListenPort : -1;
}

IMPLEMENT_MODULE(FHttpServerModule, HTTPServer)
