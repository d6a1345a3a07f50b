// The HTTPServer stand-in: routing, the router's 404, deferred completion, when listeners bind, where they bind,
// the requests and responses on the wire as the engine reads and writes them, slow clients, time-outs and stopping.
#include "HttpServerModule.h"
#include "HttpServerRequest.h"
#include "HttpServerResponse.h"
#include "IHttpRouter.h"
#include "Logging/LogCapture.h"
#include "Misc/CommandLine.h"
#include "Misc/ConfigCacheIni.h"

#include "Z9ListenBacklog.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <future>
#include <string>
#include <thread>
#include <vector>

namespace
{
	int FreePort()
	{
		const int Socket = ::socket(AF_INET, SOCK_STREAM, 0);
		sockaddr_in Address{};
		Address.sin_family = AF_INET;
		Address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
		::bind(Socket, reinterpret_cast<sockaddr*>(&Address), sizeof(Address));
		socklen_t Length = sizeof(Address);
		::getsockname(Socket, reinterpret_cast<sockaddr*>(&Address), &Length);
		::close(Socket);
		return ntohs(Address.sin_port);
	}

	/** A plain TCP connection to a loopback address, for requests byte by byte. */
	class FRawConnection
	{
	public:
		explicit FRawConnection(int Port, const char* Host = "127.0.0.1")
		{
			Socket = ::socket(AF_INET, SOCK_STREAM, 0);
			sockaddr_in Address{};
			Address.sin_family = AF_INET;
			Address.sin_port = htons(static_cast<uint16_t>(Port));
			::inet_pton(AF_INET, Host, &Address.sin_addr);
			bConnected = ::connect(Socket, reinterpret_cast<sockaddr*>(&Address), sizeof(Address)) == 0;
		}
		~FRawConnection() { ::close(Socket); }

		bool IsConnected() const { return bConnected; }
		void Send(const std::string& Bytes) { ::send(Socket, Bytes.data(), Bytes.size(), MSG_NOSIGNAL); }

		/** Reads until the text holds Count complete responses (head and Content-Length body), the peer closes, or the time is up. */
		std::string ReadResponses(int Count, double TimeoutSeconds = 10.0)
		{
			const auto Deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(static_cast<int64_t>(TimeoutSeconds * 1000));
			while (CompleteResponses() < Count && !bClosed && std::chrono::steady_clock::now() < Deadline)
			{
				ReadSome(Deadline);
			}
			return Received;
		}

		/** Reads until the peer closes (true) or the time is up (false). */
		bool WaitForClose(double TimeoutSeconds)
		{
			const auto Deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(static_cast<int64_t>(TimeoutSeconds * 1000));
			while (!bClosed && std::chrono::steady_clock::now() < Deadline)
			{
				ReadSome(Deadline);
			}
			return bClosed;
		}

		const std::string& GetReceived() const { return Received; }

	private:
		void ReadSome(std::chrono::steady_clock::time_point Deadline)
		{
			pollfd Poll{Socket, POLLIN, 0};
			const int Wait = static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(Deadline - std::chrono::steady_clock::now()).count());
			if (::poll(&Poll, 1, Wait > 0 ? Wait : 0) <= 0)
			{
				return;
			}
			char Buffer[65536];
			const ssize_t Read = ::recv(Socket, Buffer, sizeof(Buffer), 0);
			if (Read <= 0)
			{
				bClosed = true;
				return;
			}
			Received.append(Buffer, static_cast<size_t>(Read));
		}

		int CompleteResponses() const
		{
			int Count = 0;
			size_t Offset = 0;
			while (true)
			{
				const size_t HeadEnd = Received.find("\r\n\r\n", Offset);
				if (HeadEnd == std::string::npos)
				{
					return Count;
				}
				const std::string Head = Received.substr(Offset, HeadEnd - Offset);
				const size_t LengthAt = Head.find("content-length: ");
				const size_t Length = LengthAt == std::string::npos ? 0 : std::stoul(Head.substr(LengthAt + 16));
				if (Received.size() < HeadEnd + 4 + Length)
				{
					return Count;
				}
				Offset = HeadEnd + 4 + Length;
				++Count;
			}
		}

		int Socket = -1;
		bool bConnected = false;
		bool bClosed = false;
		std::string Received;
	};

	/** Sets [HTTPServer.Listeners] keys of the engine ini for its lifetime. */
	class FListenerSettings
	{
	public:
		FListenerSettings()
		{
			if (!GConfig)
			{
				FConfigCacheIni::InitializeConfigSystem();
			}
		}
		~FListenerSettings()
		{
			for (const FString& Key : Keys)
			{
				GConfig->RemoveKey(TEXT("HTTPServer.Listeners"), *Key, GEngineIni);
			}
		}
		void Set(const TCHAR* Key, const FString& Value)
		{
			GConfig->SetString(TEXT("HTTPServer.Listeners"), Key, *Value, GEngineIni);
			Keys.Add(Key);
		}
		void SetArray(const TCHAR* Key, const TArray<FString>& Values)
		{
			GConfig->SetArray(TEXT("HTTPServer.Listeners"), Key, Values, GEngineIni);
			Keys.Add(Key);
		}

	private:
		TArray<FString> Keys;
	};

	using Z9SocketTest::ListenBacklog;

	FHttpRequestHandler Answer(const FString& Text)
	{
		return FHttpRequestHandler::CreateLambda([Text](const FHttpServerRequest&, const FHttpResultCallback& OnComplete)
		{
			OnComplete(FHttpServerResponse::Create(Text, TEXT("text/plain")));
			return true;
		});
	}

	class FHttpServerTest : public ::testing::Test
	{
	protected:
		void SetUp() override
		{
			Port = static_cast<uint32>(FreePort());
			Router = FHttpServerModule::Get().GetHttpRouter(Port, true);
			ASSERT_TRUE(Router.IsValid());
			FHttpServerModule::Get().StartAllListeners();
		}
		void TearDown() override
		{
			for (const FHttpRouteHandle& Handle : Handles)
			{
				Router->UnbindRoute(Handle);
			}
			FHttpServerModule::Get().StopAllListeners();
		}
		httplib::Client Client() const { return httplib::Client("127.0.0.1", static_cast<int>(Port)); }

		uint32 Port = 0;
		TSharedPtr<IHttpRouter> Router;
		TArray<FHttpRouteHandle> Handles;
	};
}

TEST_F(FHttpServerTest, RoutesByExactPathAndVerb)
{
	Handles.Add(Router->BindRoute(FHttpPath(TEXT("/a")), EHttpServerRequestVerbs::VERB_GET | EHttpServerRequestVerbs::VERB_PUT,
		FHttpRequestHandler::CreateLambda([](const FHttpServerRequest& Request, const FHttpResultCallback& OnComplete)
		{
			const TArray<FString>* Values = Request.Headers.Find(TEXT("x-test"));
			const FString* Query = Request.QueryParams.Find(TEXT("q"));
			OnComplete(FHttpServerResponse::Create(FString::Printf(TEXT("%d|%s|%s"), static_cast<int32>(Request.Verb), Values ? *FString::Join(*Values, TEXT(",")) : TEXT("-"),
				Query ? **Query : TEXT("-")), TEXT("text/plain")));
			return true;
		})));
	ASSERT_TRUE(Handles[0].IsValid());
	EXPECT_FALSE(Router->BindRoute(FHttpPath(TEXT("/a")), EHttpServerRequestVerbs::VERB_GET, FHttpRequestHandler()).IsValid());
	EXPECT_FALSE(Router->BindRoute(FHttpPath(TEXT("no-slash")), EHttpServerRequestVerbs::VERB_GET, FHttpRequestHandler()).IsValid());

	httplib::Result Get = Client().Get("/a/?q=a%20b+c", {{"X-Test", "v,w"}});
	ASSERT_TRUE(Get);
	EXPECT_EQ(Get->status, 200);
	EXPECT_EQ(Get->body, "1|v,w|a b+c");
	EXPECT_EQ(Get->get_header_value("Content-Type"), "text/plain;charset=utf-8");

	httplib::Result Post = Client().Post("/a", "x", "text/plain");
	ASSERT_TRUE(Post);
	EXPECT_EQ(Post->status, 404);
	EXPECT_EQ(Post->body, R"({"errorCode": "errors.com.epicgames.httpserver.route_handler_not_found", "errorMessage": ""})");
	httplib::Result Deeper = Client().Get("/a/b");
	ASSERT_TRUE(Deeper);
	EXPECT_EQ(Deeper->status, 404);
	httplib::Result Case = Client().Get("/A");
	ASSERT_TRUE(Case);
	EXPECT_EQ(Case->status, 404);
}

TEST_F(FHttpServerTest, HandlerReturningFalseGets404AndUnboundRouteIsGone)
{
	Handles.Add(Router->BindRoute(FHttpPath(TEXT("/no")), EHttpServerRequestVerbs::VERB_GET,
		FHttpRequestHandler::CreateLambda([](const FHttpServerRequest&, const FHttpResultCallback&) { return false; })));
	httplib::Result No = Client().Get("/no");
	ASSERT_TRUE(No);
	EXPECT_EQ(No->status, 404);

	FHttpRouteHandle Ok = Router->BindRoute(FHttpPath(TEXT("/ok")), EHttpServerRequestVerbs::VERB_GET,
		FHttpRequestHandler::CreateLambda([](const FHttpServerRequest&, const FHttpResultCallback& OnComplete)
		{
			OnComplete(FHttpServerResponse::Ok());
			return true;
		}));
	EXPECT_EQ(Client().Get("/ok")->status, 204);
	Router->UnbindRoute(Ok);
	EXPECT_EQ(Client().Get("/ok")->status, 404);
}

TEST_F(FHttpServerTest, ConnectionWaitsForACompletionFromAnotherThread)
{
	std::promise<FHttpResultCallback> Callback;
	Handles.Add(Router->BindRoute(FHttpPath(TEXT("/later")), EHttpServerRequestVerbs::VERB_POST,
		FHttpRequestHandler::CreateLambda([&Callback](const FHttpServerRequest& Request, const FHttpResultCallback& OnComplete)
		{
			EXPECT_EQ(Request.Body.Num(), 5);
			Callback.set_value(OnComplete);
			return true;
		})));
	std::future<httplib::Result> Reply = std::async(std::launch::async, [this]() { return Client().Post("/later", "hello", "text/plain"); });
	const FHttpResultCallback OnComplete = Callback.get_future().get();
	EXPECT_TRUE(FHttpServerModule::Get().HasPendingListeners());
	TUniquePtr<FHttpServerResponse> Response = FHttpServerResponse::Error(EHttpServerResponseCodes::Accepted);
	Response->Headers.Add(TEXT("X-Multi"), TArray<FString>{TEXT("a"), TEXT("b")});
	std::thread([OnComplete, Response = MoveTemp(Response)]() mutable
	{
		OnComplete(MoveTemp(Response));
		OnComplete(FHttpServerResponse::Ok());
	}).join();
	httplib::Result Result = Reply.get();
	ASSERT_TRUE(Result);
	EXPECT_EQ(Result->status, 202);
	ASSERT_EQ(Result->get_header_value_count("X-Multi"), 2u);
	EXPECT_EQ(Result->get_header_value("X-Multi", 0), "a");
	EXPECT_EQ(Result->get_header_value("X-Multi", 1), "b");
	EXPECT_EQ(Result->body, R"({"errorCode": "", "errorMessage": ""})");
}

TEST_F(FHttpServerTest, ResponsesAreWrittenAsTheEngineWritesThemOnAKeptAliveConnection)
{
	Handles.Add(Router->BindRoute(FHttpPath(TEXT("/a")), EHttpServerRequestVerbs::VERB_GET | EHttpServerRequestVerbs::VERB_POST, Answer(TEXT("caf\u00e9"))));
	FRawConnection Connection(static_cast<int>(Port));
	ASSERT_TRUE(Connection.IsConnected());
	const std::string Expected = "HTTP/1.1 200\r\ncontent-type: text/plain;charset=utf-8\r\nkeep-alive: timeout=15.000000\r\ncontent-length: 5\r\n\r\ncaf\xC3\xA9";
	Connection.Send("GET /a HTTP/1.1\r\nHost: x\r\n\r\n");
	EXPECT_EQ(Connection.ReadResponses(1), Expected);
	Connection.Send("POST /a HTTP/1.1\r\nContent-Length: 3\r\n\r\nabc");
	EXPECT_EQ(Connection.ReadResponses(2), Expected + Expected);
	// "Connection: close" is answered without keep-alive, then the connection closes; HTTP/1.0 is answered in kind.
	Connection.Send("GET /a HTTP/1.0\r\nConnection: close\r\n\r\n");
	EXPECT_TRUE(Connection.WaitForClose(10.0));
	EXPECT_EQ(Connection.GetReceived(), Expected + Expected + "HTTP/1.0 200\r\ncontent-type: text/plain;charset=utf-8\r\ncontent-length: 5\r\n\r\ncaf\xC3\xA9");
}

TEST_F(FHttpServerTest, RequestsTheEngineRefuses)
{
	int32 Handled = 0;
	Handles.Add(Router->BindRoute(FHttpPath(TEXT("/a")), EHttpServerRequestVerbs::VERB_GET | EHttpServerRequestVerbs::VERB_POST,
		FHttpRequestHandler::CreateLambda([&Handled](const FHttpServerRequest&, const FHttpResultCallback& OnComplete)
		{
			++Handled;
			OnComplete(FHttpServerResponse::Ok());
			return true;
		})));
	struct FCase { std::string Request; const char* Status; const char* Error; };
	const FCase Cases[] = {
		{"POST /a HTTP/1.1\r\nHost: x\r\n\r\n", "411", "missing_content_length_header"},
		{"GET /a HTTP/1.1\r\nContent-Length: 5\r\n\r\nhello", "400", "invalid_content_length_header"},
		{"BREW /a HTTP/1.1\r\n\r\n", "405", "unknown_request_verb"},
		{"HEAD /a HTTP/1.1\r\n\r\n", "405", "unknown_request_verb"},
		{"GET /a HTTP/2.0\r\n\r\n", "505", "unsupported_http_version"},
		{"GET /a\r\n\r\n", "400", "malformed_request_header"},
		{"POST /a HTTP/1.1\r\nContent-Length: 67108865\r\n\r\n", "413", "malformed_request_size"},
		{"GET /a HTTP/1.1\r\nX: " + std::string(70000, 'x'), "413", "malformed_request_size"},
		// Pipelining: bytes behind a complete request in the same read are more than its Content-Length allowed.
		{"GET /a HTTP/1.1\r\n\r\nGET /a HTTP/1.1\r\n\r\nGET /a HTTP/1.1\r\n\r\n", "400", "mismatched_content_length_body_too_large"},
		{"POST /a HTTP/1.1\r\nContent-Length: 2\r\n\r\nabcd", "400", "mismatched_content_length_body_too_large"},
	};
	for (const FCase& Case : Cases)
	{
		FLogCapture Log;
		FRawConnection Connection(static_cast<int>(Port));
		Connection.Send(Case.Request);
		ASSERT_TRUE(Connection.WaitForClose(10.0)) << Case.Request.substr(0, 60);
		const std::string& Reply = Connection.GetReceived();
		EXPECT_EQ(Reply.rfind(std::string("HTTP/1.1 ") + Case.Status + "\r\n", 0), 0u) << Reply.substr(0, 200);
		EXPECT_NE(Reply.find(std::string("\"errorCode\": \"errors.com.epicgames.httpserver.") + Case.Error + "\""), std::string::npos) << Reply.substr(0, 300);
		EXPECT_EQ(Reply.find("keep-alive:"), std::string::npos) << Reply.substr(0, 200);
		EXPECT_TRUE(Log.ContainsSubstring(ELogVerbosity::Error, FString(UTF8_TO_TCHAR(Case.Error))));
	}
	EXPECT_EQ(Handled, 0);
}

TEST_F(FHttpServerTest, SlowClientsHoldNobodyUp)
{
	// A listener whose queue takes all the connections below at once, so that none waits for a refused SYN's retry.
	FListenerSettings Settings;
	const int SlowPort = FreePort();
	Settings.SetArray(TEXT("ListenerOverrides"), {FString::Printf(TEXT("(Port=%d,ConnectionsBacklogSize=256)"), SlowPort)});
	TSharedPtr<IHttpRouter> SlowRouter = FHttpServerModule::Get().GetHttpRouter(static_cast<uint32>(SlowPort), true);
	ASSERT_TRUE(SlowRouter.IsValid());
	const FHttpRouteHandle Route = SlowRouter->BindRoute(FHttpPath(TEXT("/a")), EHttpServerRequestVerbs::VERB_GET, Answer(TEXT("ok")));

	// Many connections that have sent only part of a request, and stay silent.
	std::vector<std::unique_ptr<FRawConnection>> Slow;
	for (int Index = 0; Index < 100; ++Index)
	{
		Slow.push_back(std::make_unique<FRawConnection>(SlowPort));
	}
	for (const std::unique_ptr<FRawConnection>& Connection : Slow)
	{
		Connection->Send("GET /a HT");
	}
	httplib::Client Fast("127.0.0.1", SlowPort);
	Fast.set_connection_timeout(5, 0);
	Fast.set_read_timeout(5, 0);
	for (int Request = 0; Request < 3; ++Request)
	{
		httplib::Result Result = Fast.Get("/a");
		ASSERT_TRUE(Result) << "request " << Request;
		EXPECT_EQ(Result->body, "ok");
	}
	// The slow ones are still served when they finish.
	Slow[0]->Send("TP/1.1\r\n\r\n");
	EXPECT_NE(Slow[0]->ReadResponses(1).find("\r\n\r\nok"), std::string::npos);
	SlowRouter->UnbindRoute(Route);
}

TEST_F(FHttpServerTest, ConnectionsThatStallAreClosed)
{
	Handles.Add(Router->BindRoute(FHttpPath(TEXT("/a")), EHttpServerRequestVerbs::VERB_GET, Answer(TEXT("ok"))));
	FRawConnection Stalled(static_cast<int>(Port));
	Stalled.Send("GET /a HTTP/1.1\r\n");
	// Closed, unanswered, once the connection time-out (5 s without a byte) has passed.
	EXPECT_TRUE(Stalled.WaitForClose(15.0));
	EXPECT_TRUE(Stalled.GetReceived().empty());
}

TEST_F(FHttpServerTest, StoppingAnswersARequestStillWaitingWith503)
{
	std::promise<void> Entered;
	FHttpResultCallback Kept;
	Handles.Add(Router->BindRoute(FHttpPath(TEXT("/never")), EHttpServerRequestVerbs::VERB_GET,
		FHttpRequestHandler::CreateLambda([&Entered, &Kept](const FHttpServerRequest&, const FHttpResultCallback& OnComplete)
		{
			Kept = OnComplete;
			Entered.set_value();
			return true;
		})));
	std::future<httplib::Result> Reply = std::async(std::launch::async, [this]() { return Client().Get("/never"); });
	Entered.get_future().wait();
	FHttpServerModule::Get().StopAllListeners();
	httplib::Result Result = Reply.get();
	ASSERT_TRUE(Result);
	EXPECT_EQ(Result->status, 503);
	Kept(FHttpServerResponse::Ok());
	EXPECT_FALSE(FHttpServerModule::Get().IsAnyListenerActive());
	EXPECT_FALSE(Client().Get("/never"));
}

TEST(HttpServerModule, ListenersBindWhenTheEngineBindsThem)
{
	const int Busy = FreePort();
	httplib::Server Other;
	ASSERT_TRUE(Other.bind_to_port("127.0.0.1", Busy));
	std::thread Thread([&Other]() { Other.listen_after_bind(); });
	while (!Other.is_running())
	{
		std::this_thread::yield();
	}
	FHttpServerModule& Module = FHttpServerModule::Get();
	Module.StopAllListeners();
	FLogCapture Log;

	// Before listeners are started nothing binds, so even a busy port gives a router.
	const uint32 Free = static_cast<uint32>(FreePort());
	TSharedPtr<IHttpRouter> Early = Module.GetHttpRouter(Free, true);
	TSharedPtr<IHttpRouter> Deferred = Module.GetHttpRouter(static_cast<uint32>(Busy), true);
	ASSERT_TRUE(Early.IsValid());
	ASSERT_TRUE(Deferred.IsValid());
	EXPECT_EQ(Module.GetHttpRouter(static_cast<uint32>(Busy)), Deferred);
	EXPECT_EQ(Module.GetBoundPort(Free), -1);
	EXPECT_FALSE(FRawConnection(static_cast<int>(Free)).IsConnected());

	// StartAllListeners binds them: the free port listens, the busy one fails with the engine's Error line.
	Module.StartAllListeners();
	EXPECT_EQ(Module.GetBoundPort(Free), static_cast<int32>(Free));
	EXPECT_TRUE(FRawConnection(static_cast<int>(Free)).IsConnected());
	EXPECT_TRUE(Log.Contains(ELogVerbosity::Error, FString::Printf(TEXT("HttpListener unable to bind to 127.0.0.1:%d"), Busy)));

	// Once listeners run, asking again with bFailOnBindFailure tries to bind again and gives nothing when it fails;
	// a new port binds at once.
	EXPECT_FALSE(Module.GetHttpRouter(static_cast<uint32>(Busy), true).IsValid());
	const uint32 Later = static_cast<uint32>(FreePort());
	ASSERT_TRUE(Module.GetHttpRouter(Later, true).IsValid());
	EXPECT_TRUE(FRawConnection(static_cast<int>(Later)).IsConnected());
	EXPECT_EQ(Module.GetHttpRouter(Free, true), Early);

	Module.StopAllListeners();
	Other.stop();
	Thread.join();
}

TEST(HttpServerModule, ListenerSettingsAreReadAsTheEngineReadsThem)
{
	struct FCase
	{
		const TCHAR* DefaultBindAddress;
		// %d stands for the listener's port.
		TArray<FString> Overrides;
		bool bAllInterfaces;
		int Backlog;
	};
	const FCase Cases[] = {
		{nullptr, {}, false, 16},
		{TEXT("any"), {}, true, 16},
		{TEXT("ANY"), {TEXT("(Port=1,BindAddress=127.0.0.1)")}, true, 16},
		{TEXT("any"), {TEXT("(Port=%d,BindAddress=127.0.0.1,ConnectionsBacklogSize=64)")}, false, 64},
		{TEXT("127.0.0.1"), {TEXT("(BindAddress=any)"), TEXT("(Port=%d,BindAddress=any)"), TEXT("(Port=%d,BindAddress=127.0.0.1)")}, true, 16},
		{TEXT("localhost"), {TEXT("(Port=%d, ConnectionsBacklogSize=3)")}, false, 3},
	};
	FHttpServerModule& Module = FHttpServerModule::Get();
	Module.StartAllListeners();
	for (const FCase& Case : Cases)
	{
		FListenerSettings Settings;
		FLogCapture Log;
		const int Port = FreePort();
		if (Case.DefaultBindAddress)
		{
			Settings.Set(TEXT("DefaultBindAddress"), Case.DefaultBindAddress);
		}
		TArray<FString> Overrides;
		for (const FString& Entry : Case.Overrides)
		{
			Overrides.Add(Entry.Replace(TEXT("%d"), *FString::FromInt(Port)));
		}
		Settings.SetArray(TEXT("ListenerOverrides"), Overrides);
		const FString Label = FString::Printf(TEXT("%s %s"), Case.DefaultBindAddress ? Case.DefaultBindAddress : TEXT("-"), *FString::Join(Overrides, TEXT(" ")));

		ASSERT_TRUE(Module.GetHttpRouter(static_cast<uint32>(Port), true).IsValid()) << TCHAR_TO_UTF8(*Label);
		EXPECT_TRUE(FRawConnection(Port, "127.0.0.1").IsConnected()) << TCHAR_TO_UTF8(*Label);
		// 127.0.0.2 is a loopback address too, but not the one a loopback listener binds.
		EXPECT_EQ(FRawConnection(Port, "127.0.0.2").IsConnected(), Case.bAllInterfaces) << TCHAR_TO_UTF8(*Label);
		EXPECT_EQ(ListenBacklog(Port), Case.Backlog) << TCHAR_TO_UTF8(*Label);
		EXPECT_EQ(Log.ContainsSubstring(ELogVerbosity::Error, TEXT("ListenerOverride: BindAddress=any does not specify required Port parameter")),
			Overrides.Num() > 0 && Overrides[0] == TEXT("(BindAddress=any)")) << TCHAR_TO_UTF8(*Label);
	}

	FListenerSettings Settings;
	Settings.Set(TEXT("DefaultBindAddress"), TEXT("no.such.address"));
	FLogCapture Log;
	const int Port = FreePort();
	EXPECT_FALSE(Module.GetHttpRouter(static_cast<uint32>(Port), true).IsValid());
	EXPECT_TRUE(Log.Contains(ELogVerbosity::Error, FString::Printf(TEXT("HttpListener detected invalid bind address (no.such.address:%d)"), Port)));
	Module.StopAllListeners();
}

TEST(HttpServerModule, PortMapListensElsewhere)
{
	const FString Saved = FCommandLine::Get();
	FCommandLine::Set(TEXT("-HttpServerPortMap=30999:0"));
	TSharedPtr<IHttpRouter> Router = FHttpServerModule::Get().GetHttpRouter(30999, true);
	FHttpServerModule::Get().StartAllListeners();
	FCommandLine::Set(*Saved);
	ASSERT_TRUE(Router.IsValid());
	const int32 Bound = FHttpServerModule::Get().GetBoundPort(30999);
	EXPECT_GT(Bound, 0);
	EXPECT_NE(Bound, 30999);
	FHttpRouteHandle Handle = Router->BindRoute(FHttpPath(TEXT("/x")), EHttpServerRequestVerbs::VERB_GET, Answer(TEXT("mapped")));
	httplib::Client Client("127.0.0.1", Bound);
	httplib::Result Result = Client.Get("/x");
	ASSERT_TRUE(Result);
	EXPECT_EQ(Result->body, "mapped");
	Router->UnbindRoute(Handle);
	FHttpServerModule::Get().StopAllListeners();
}
