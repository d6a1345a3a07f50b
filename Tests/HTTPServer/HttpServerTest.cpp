// The HTTPServer stand-in: routing, the router's 404, deferred completion, bind failures and stopping.
#include "HttpServerModule.h"
#include "HttpServerRequest.h"
#include "HttpServerResponse.h"
#include "Logging/LogCapture.h"
#include "Misc/CommandLine.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <future>
#include <thread>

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

	class FHttpServerTest : public ::testing::Test
	{
	protected:
		void SetUp() override
		{
			Port = static_cast<uint32>(FreePort());
			Router = FHttpServerModule::Get().GetHttpRouter(Port, true);
			ASSERT_TRUE(Router.IsValid());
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

	httplib::Result Get = Client().Get("/a/?q=1", {{"X-Test", "v"}});
	ASSERT_TRUE(Get);
	EXPECT_EQ(Get->status, 200);
	EXPECT_EQ(Get->body, "1|v|1");
	EXPECT_EQ(Get->get_header_value("Content-Type"), "text/plain");

	httplib::Result Post = Client().Post("/a", "x", "text/plain");
	ASSERT_TRUE(Post);
	EXPECT_EQ(Post->status, 404);
	EXPECT_NE(Post->body.find("\"errorCode\""), std::string::npos);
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
	EXPECT_EQ(Client().Get("/ok")->status, 200);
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
	EXPECT_EQ(Result->get_header_value("X-Multi"), "a, b");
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

TEST(HttpServerModule, BindFailure)
{
	const int Busy = FreePort();
	httplib::Server Other;
	ASSERT_TRUE(Other.bind_to_port("127.0.0.1", Busy));
	std::thread Thread([&Other]() { Other.listen_after_bind(); });
	while (!Other.is_running())
	{
		std::this_thread::yield();
	}
	FLogCapture Log;
	EXPECT_FALSE(FHttpServerModule::Get().GetHttpRouter(static_cast<uint32>(Busy), true).IsValid());
	TSharedPtr<IHttpRouter> Deferred = FHttpServerModule::Get().GetHttpRouter(static_cast<uint32>(Busy), false);
	EXPECT_TRUE(Deferred.IsValid());
	EXPECT_EQ(FHttpServerModule::Get().GetHttpRouter(static_cast<uint32>(Busy)), Deferred);
	EXPECT_TRUE(FHttpServerModule::Get().HasPendingListeners());
	FHttpServerModule::Get().StartAllListeners();
	EXPECT_TRUE(Log.ContainsSubstring(ELogVerbosity::Error, TEXT("HttpListener unable to bind to 127.0.0.1")));
	Other.stop();
	Thread.join();
}

TEST(HttpServerModule, PortMapListensElsewhere)
{
	const FString Saved = FCommandLine::Get();
	FCommandLine::Set(TEXT("-HttpServerPortMap=30999:0"));
	TSharedPtr<IHttpRouter> Router = FHttpServerModule::Get().GetHttpRouter(30999, true);
	FCommandLine::Set(*Saved);
	ASSERT_TRUE(Router.IsValid());
	const int32 Bound = FHttpServerModule::Get().GetBoundPort(30999);
	EXPECT_GT(Bound, 0);
	EXPECT_NE(Bound, 30999);
	FHttpRouteHandle Handle = Router->BindRoute(FHttpPath(TEXT("/x")), EHttpServerRequestVerbs::VERB_GET,
		FHttpRequestHandler::CreateLambda([](const FHttpServerRequest&, const FHttpResultCallback& OnComplete)
		{
			OnComplete(FHttpServerResponse::Create(TEXT("mapped"), TEXT("text/plain")));
			return true;
		}));
	httplib::Client Client("127.0.0.1", Bound);
	httplib::Result Result = Client.Get("/x");
	ASSERT_TRUE(Result);
	EXPECT_EQ(Result->body, "mapped");
	Router->UnbindRoute(Handle);
	FHttpServerModule::Get().StopAllListeners();
}
