// FZ9McpServer over the stand-in HTTP server: real HTTP on loopback with cpp-httplib's client.
#include "McpTestSupport.h"

#include "CoreGlobals.h"
#include "HttpServerModule.h"
#include "Logging/LogCapture.h"
#include "Misc/ConfigCacheIni.h"
#include "Misc/OutputDeviceRedirector.h"
#include "Z9McpServer.h"

#include <future>
#include <mutex>
#include <vector>

using namespace Z9McpTest;

namespace
{
	/** Records, for each request the HTTP server completes, whether its completion ran on the game thread. */
	class FCompletionThreads : public FOutputDevice
	{
	public:
		// Registers with the global log on construction and unregisters on destruction, so it sees
		// only lines logged while it lives; a test must create it before the requests whose
		// completions it wants recorded.
		FCompletionThreads() { GLog->AddOutputDevice(this); }
		virtual ~FCompletionThreads() override { GLog->RemoveOutputDevice(this); }
		// Called by whichever thread writes the log line; each line starting with
		// "EndProcessRequest " appends one entry, true when that thread is the game thread, so
		// entries keep the order in which completions were logged.
		virtual void Serialize(const TCHAR* V, ELogVerbosity::Type Verbosity, const FName& Category) override
		{
			if (FString(V).StartsWith(TEXT("EndProcessRequest ")))
			{
				// Completions can be logged from HTTP worker threads and the game thread at the
				// same time, so every access to the vector takes the lock.
				std::lock_guard<std::mutex> Lock(Mutex);
				OnGameThread.push_back(IsInGameThread());
			}
		}
		// Both overrides return true so the log may hand lines to this device on the thread that
		// wrote them; IsInGameThread in Serialize then reports the completing thread and not a
		// thread the log deferred to.
		virtual bool CanBeUsedOnAnyThread() const override { return true; }
		virtual bool CanBeUsedOnMultipleThreads() const override { return true; }
		// Returns a copy made under the lock, so the caller can compare it while later completions
		// keep appending.
		std::vector<bool> Get()
		{
			std::lock_guard<std::mutex> Lock(Mutex);
			return OnGameThread;
		}

	private:
		std::mutex Mutex;
		std::vector<bool> OnGameThread;
	};

	// Initializes the config system only when no GConfig exists yet, so repeated calls from
	// fixtures and plain tests reuse one instance; the server's start needs it, as the last test
	// shows.
	void EnsureConfig()
	{
		if (!GConfig)
		{
			FConfigCacheIni::InitializeConfigSystem();
		}
	}

	class FMcpServerTest : public ::testing::Test
	{
	protected:
		void SetUp() override
		{
			EnsureConfig();
			// FreeLoopbackPort only reports a port that was free when it probed, so another
			// process could take it first; the ASSERT then fails SetUp instead of running tests
			// against no server.
			Port = FreeLoopbackPort();
			ASSERT_TRUE(Server.Start(static_cast<uint32>(Port)));
		}

		void TearDown() override
		{
			// Some tests already stop the server themselves; a second Stop must then do nothing,
			// as StartStopStates checks for a server that never started.
			Server.Stop();
		}

		// Each call builds a new client, so requests sent from several threads never share a
		// connection.
		httplib::Client MakeClient() const
		{
			httplib::Client Client("127.0.0.1", Port);
			// A 20-second read timeout bounds a request whose reply never arrives, matching the
			// pumping deadline in WhilePumping.
			Client.set_read_timeout(20, 0);
			return Client;
		}

		/** Runs Request on another thread while this (game) thread runs posted tasks, until it returns. */
		template <typename RequestType>
		auto WhilePumping(RequestType Request)
		{
			// The request runs on its own thread because some replies are completed by tasks
			// posted to the game thread; if this thread blocked in the HTTP call, nothing would
			// run them.
			std::future<decltype(Request())> Future = std::async(std::launch::async, Request);
			const double Deadline = FPlatformTime::Seconds() + 20.0;
			// A zero wait only polls; the loop ends once the request returns or after 20 s, and
			// Future.get then still waits for the client, whose own read timeout bounds it, and
			// yields its Result, an error included.
			while (Future.wait_for(std::chrono::milliseconds(0)) != std::future_status::ready && FPlatformTime::Seconds() < Deadline)
			{
				// When no task ran, a 5 ms wait on the queue keeps the loop from spinning while
				// the request is still on the wire.
				if (FGameThreadTaskQueue::Get().ProcessAll() == 0)
				{
					FGameThreadTaskQueue::Get().WaitForTasks(0.005);
				}
			}
			return Future.get();
		}

		httplib::Result Post(const std::string& Path, const std::string& Body, const httplib::Headers& Headers = {})
		{
			// Every POST sends its body as application/json through WhilePumping, so routes
			// needing the game thread can complete.
			return WhilePumping([this, Path, Body, Headers]() { return MakeClient().Post(Path, Headers, Body, "application/json"); });
		}

		int Port = 0;
		FZ9McpServer Server;
	};
}

TEST_F(FMcpServerTest, HealthAnswersFixedBodyWithoutCorsHeader)
{
	// Sent straight from the test thread without pumping, so /health must be answered without any
	// game-thread task.
	httplib::Result Response = MakeClient().Get("/health");
	ASSERT_TRUE(Response);
	EXPECT_EQ(Response->status, 200);
	EXPECT_EQ(Response->body, R"({"status":"ok","service":"z9velta-ue-mcp"})");
	EXPECT_EQ(Response->get_header_value("Content-Type"), "application/json;charset=utf-8");
	// Unlike the /sse and POST replies below, the health reply carries no
	// Access-Control-Allow-Origin header.
	EXPECT_FALSE(Response->has_header("Access-Control-Allow-Origin"));
}

TEST_F(FMcpServerTest, SseGetAnswersTheEndpointEventAndEnds)
{
	httplib::Result Response = MakeClient().Get("/sse");
	ASSERT_TRUE(Response);
	EXPECT_EQ(Response->status, 200);
	// The whole SSE exchange is one endpoint event naming /sse as the POST target; the response
	// then ends, so the client receives a complete body rather than an open stream.
	EXPECT_EQ(Response->body, "event: endpoint\ndata: /sse\n\n");
	EXPECT_EQ(Response->get_header_value("Content-Type"), "text/event-stream;charset=utf-8");
	EXPECT_EQ(Response->get_header_value("Cache-Control"), "no-cache");
	EXPECT_EQ(Response->get_header_value("Access-Control-Allow-Origin"), "*");
}

TEST_F(FMcpServerTest, PostRoutesAnswerJsonRpc)
{
	// Both paths accept JSON-RPC POSTs and must give byte-identical replies.
	for (const char* Path : {"/mcp", "/sse"})
	{
		httplib::Result Response = Post(Path, R"({"jsonrpc":"2.0","id":3,"method":"ping"})");
		ASSERT_TRUE(Response) << Path;
		EXPECT_EQ(Response->status, 200);
		EXPECT_EQ(Response->get_header_value("Content-Type"), "application/json;charset=utf-8");
		EXPECT_EQ(Response->get_header_value("Access-Control-Allow-Origin"), "*");
		// Compared byte for byte: the server's JSON writer emits CRLF line breaks and tab
		// indentation, and ping's result is an empty object.
		EXPECT_EQ(Response->body, "{\r\n\t\"jsonrpc\": \"2.0\",\r\n\t\"id\": 3,\r\n\t\"result\":\r\n\t{\r\n\t}\r\n}");
	}
}

TEST_F(FMcpServerTest, EmptyBodyAndTrailingZeroByte)
{
	// An empty body cannot be parsed: the reply is still HTTP 200, carrying a JSON-RPC parse error
	// (-32700) with a null id.
	httplib::Result Empty = Post("/mcp", "");
	ASSERT_TRUE(Empty);
	EXPECT_EQ(Empty->status, 200);
	EXPECT_NE(Empty->body.find("\"code\": -32700"), std::string::npos);
	EXPECT_NE(Empty->body.find("\"id\": null"), std::string::npos);

	// One NUL byte after otherwise valid JSON is tolerated: the request gets a normal result
	// echoing id "z" instead of a parse error.
	const std::string WithZero = std::string(R"({"id":"z","method":"ping"})") + std::string(1, '\0');
	httplib::Result Zero = Post("/mcp", WithZero);
	ASSERT_TRUE(Zero);
	EXPECT_NE(Zero->body.find("\"id\": \"z\""), std::string::npos) << Zero->body;
	EXPECT_NE(Zero->body.find("\"result\""), std::string::npos);
}

TEST_F(FMcpServerTest, Utf8BodyIsDecoded)
{
	// The id holds a two-byte UTF-8 sequence; finding the same bytes in the reply shows the body
	// was decoded as UTF-8 and encoded back without loss.
	httplib::Result Response = Post("/mcp", "{\"id\":\"caf\xC3\xA9\",\"method\":\"ping\"}");
	ASSERT_TRUE(Response);
	EXPECT_NE(Response->body.find("\"id\": \"caf\xC3\xA9\""), std::string::npos) << Response->body;
}

TEST_F(FMcpServerTest, BodiesThatAreNotValidUtf8GetTheParseError)
{
	// Each would decode, the engine's way, into a request that parses: "C3 22" becomes one "?" and the id string
	// runs on to the next quote ({"id":"?,"}); U+FFFF and an overlong "/" become "?".
	for (const std::string Body : {std::string("{\"method\":\"ping\",\"id\":\"\xC3\",\"}"),
			 std::string("{\"method\":\"ping\",\"id\":\"\xEF\xBF\xBF\"}"),
			 std::string("{\"method\":\"ping\",\"id\":\"\xC0\xAF\"}")})
	{
		// Each invalid body is refused as a whole with -32700 and a null id, never reaching ping
		// with an altered id.
		httplib::Result Response = Post("/mcp", Body);
		ASSERT_TRUE(Response) << Body;
		EXPECT_EQ(Response->status, 200);
		EXPECT_NE(Response->body.find("\"code\": -32700"), std::string::npos) << Response->body;
		EXPECT_NE(Response->body.find("\"id\": null"), std::string::npos) << Response->body;
	}
}

TEST_F(FMcpServerTest, BodiesNestedTooDeepGetTheParseErrorAndTheServerGoesOn)
{
	// About 2 MB of nesting: closed (the engine's values would free a million levels recursively) and unclosed.
	const size_t Levels = 1024 * 1024;
	// Every nested body below is a complete ping request up to "x":, so only the nesting can make
	// it fail.
	const std::string Prefix = R"({"jsonrpc":"2.0","id":1,"method":"ping","params":{"x":)";
	// 1,048,576 '[' then as many ']' then "}}" closing params and the request: about 2 MB, well
	// under the 16 MB body limit.
	const std::string Closed = Prefix + std::string(Levels, '[') + std::string(Levels, ']') + "}}";
	// 2,097,152 '[' with none closed, keeping the size near 2 MB while the parser never sees an
	// end.
	const std::string Unclosed = Prefix + std::string(2 * Levels, '[');
	// Levels / 8 = 131,072 nested objects, each opener 5 bytes, so about 655 KB of openers plus as
	// many closing braces; it tests object depth rather than arrays and has no JSON-RPC fields at
	// all.
	const std::string Objects = [Levels]()
	{
		std::string Text;
		for (size_t Level = 0; Level < Levels / 8; ++Level)
		{
			Text += "{\"a\":";
		}
		return Text + "1" + std::string(Levels / 8, '}');
	}();
	for (const std::string* Body : {&Closed, &Unclosed, &Objects})
	{
		httplib::Result Response = Post("/mcp", *Body);
		ASSERT_TRUE(Response);
		EXPECT_EQ(Response->status, 200);
		// Only the first 200 characters are printed on failure, since a reply could echo
		// megabytes.
		EXPECT_NE(Response->body.find("\"code\": -32700"), std::string::npos) << Response->body.substr(0, 200);
	}

	// The server, and this process, carry on.
	httplib::Result Ping = Post("/mcp", R"({"jsonrpc":"2.0","id":2,"method":"ping"})");
	// After three deep bodies the same server still answers a plain ping with the exact expected
	// reply.
	ASSERT_TRUE(Ping);
	EXPECT_EQ(Ping->body, "{\r\n\t\"jsonrpc\": \"2.0\",\r\n\t\"id\": 2,\r\n\t\"result\":\r\n\t{\r\n\t}\r\n}");
}

TEST_F(FMcpServerTest, OriginCheck)
{
	struct FCase { const char* Origin; bool bServed; };
	// Refused forms include other hosts, names that only begin with a loopback name, a path after
	// the port, the literal "null", file and ftp schemes and a colon with no port.
	const FCase Cases[] = {
		{"http://localhost", true}, {"http://localhost:5173", true}, {"https://127.0.0.1:8443", true}, {"http://[::1]:3000", true},
		{"HTTP://LOCALHOST:80", true},
		{"https://evil.example", false}, {"http://localhost.evil.example", false}, {"http://127.0.0.1.evil.example", false},
		{"http://localhost:80/path", false}, {"null", false}, {"file://", false}, {"http://localhost:", false}, {"ftp://localhost", false},
	};
	for (const FCase& Case : Cases)
	{
		const httplib::Headers Headers = {{"Origin", Case.Origin}};
		httplib::Result Response = Post("/mcp", R"({"id":1,"method":"ping"})", Headers);
		ASSERT_TRUE(Response) << Case.Origin;
		// A refused origin gets 403 with an empty body, so the JSON-RPC body is never answered.
		EXPECT_EQ(Response->status, Case.bServed ? 200 : 403) << Case.Origin;
		if (!Case.bServed)
		{
			EXPECT_TRUE(Response->body.empty()) << Case.Origin;
		}
		// /health applies the same origin rule, although its normal reply has no CORS header.
		httplib::Result Health = MakeClient().Get("/health", Headers);
		ASSERT_TRUE(Health);
		EXPECT_EQ(Health->status, Case.bServed ? 200 : 403) << Case.Origin;
	}
}

TEST_F(FMcpServerTest, GetOnTheMcpEndpointIs405AndOtherRoutesGetTheRouters404)
{
	httplib::Client Client = MakeClient();
	httplib::Result GetMcp = Client.Get("/mcp");
	ASSERT_TRUE(GetMcp);
	EXPECT_EQ(GetMcp->status, 405);
	EXPECT_EQ(GetMcp->get_header_value("Allow"), "POST");
	EXPECT_TRUE(GetMcp->body.empty());
	// The origin check comes before the method check: the same GET with a refused Origin gets 403,
	// not 405.
	httplib::Result Foreign = Client.Get("/mcp", {{"Origin", "https://evil.example"}});
	ASSERT_TRUE(Foreign);
	EXPECT_EQ(Foreign->status, 403);
	// No route handles OPTIONS, so a preflight falls through to the router's 404, like an unknown
	// path or DELETE.
	httplib::Result Options = Client.Options("/mcp");
	ASSERT_TRUE(Options);
	EXPECT_EQ(Options->status, 404);
	httplib::Result Other = Client.Post("/other", "{}", "application/json");
	ASSERT_TRUE(Other);
	EXPECT_EQ(Other->status, 404);
	httplib::Result Delete = Client.Delete("/mcp");
	ASSERT_TRUE(Delete);
	EXPECT_EQ(Delete->status, 404);
}

TEST_F(FMcpServerTest, NotificationsAndResponsesAre202WithNoBody)
{
	// Two notifications (a method with no id) and one JSON-RPC response (an id and a result, no
	// method); none of them is answered with a body.
	for (const char* Body : {R"({"jsonrpc":"2.0","method":"notifications/initialized"})", R"({"jsonrpc":"2.0","method":"notifications/whatever"})",
			 R"({"jsonrpc":"2.0","id":9,"result":{}})"})
	{
		for (const char* Path : {"/mcp", "/sse"})
		{
			httplib::Result Response = Post(Path, Body);
			ASSERT_TRUE(Response) << Body;
			EXPECT_EQ(Response->status, 202) << Body;
			EXPECT_TRUE(Response->body.empty()) << Body;
			// A 202 reply has neither body nor Content-Type, and its Content-Length is sent as 0.
			EXPECT_FALSE(Response->has_header("Content-Type")) << Body;
			EXPECT_EQ(Response->get_header_value("Content-Length"), "0") << Body;
		}
	}
	// A request still gets its 200 reply.
	httplib::Result Ping = Post("/mcp", R"({"jsonrpc":"2.0","id":1,"method":"ping"})");
	// After the notifications a plain request still gets its 200, so accepting them left nothing
	// behind.
	ASSERT_TRUE(Ping);
	EXPECT_EQ(Ping->status, 200);
}

TEST_F(FMcpServerTest, BodyOverTheLimitGetsAClearError)
{
	// 16,777,217 bytes of spaces: one byte over 16 MiB.
	const std::string Big(16 * 1024 * 1024 + 1, ' ');
	httplib::Result Response = Post("/mcp", Big);
	ASSERT_TRUE(Response);
	// The oversized body gets HTTP 200 with a JSON-RPC -32600 error whose message names the 16 MB
	// limit, not a transport-level rejection.
	EXPECT_EQ(Response->status, 200);
	EXPECT_NE(Response->body.find("Request body too large: the limit is 16 MB."), std::string::npos) << Response->body.substr(0, 200);
	EXPECT_NE(Response->body.find("-32600"), std::string::npos);
}

TEST_F(FMcpServerTest, ToolReplyIsCompletedFromTheGameThread)
{
	FLogCapture Verbose;
	FCompletionThreads Threads;
	// ue_list_scene completes on the game thread, which Post pumps while the request waits.
	httplib::Result Scene = Post("/mcp", TCHAR_TO_UTF8(*ToolCall(TEXT("ue_list_scene"))));
	ASSERT_TRUE(Scene);
	EXPECT_EQ(Scene->status, 200);
	// The tool's JSON sits as a string inside the text content, so its quotes appear
	// backslash-escaped in the body.
	EXPECT_NE(Scene->body.find("\\\"actors\\\""), std::string::npos) << Scene->body;
	// The placement guide is answered at once, on the thread that called the route handler.
	httplib::Result Guide = Post("/mcp", TCHAR_TO_UTF8(*ToolCall(TEXT("ue_placement_guide"))));
	ASSERT_TRUE(Guide);
	EXPECT_EQ(Guide->status, 200);
	// Exactly two completions were logged, in order: the scene call on the game thread (true),
	// then the placement guide off it (false).
	EXPECT_EQ(Threads.Get(), (std::vector<bool>{true, false}));
}

TEST_F(FMcpServerTest, ConcurrentRequestsAreEachAnsweredOnce)
{
	std::vector<std::future<httplib::Result>> Futures;
	// Sixteen requests in flight at once: odd indices call ue_get_camera, even ones
	// ue_placement_guide, each using its index as id.
	for (int Index = 0; Index < 16; ++Index)
	{
		const std::string Body = TCHAR_TO_UTF8(*ToolCall(Index % 2 ? TEXT("ue_get_camera") : TEXT("ue_placement_guide"), TEXT("{}"), FString::FromInt(Index)));
		// Each thread builds its own client, so the requests travel on separate connections.
		Futures.push_back(std::async(std::launch::async, [this, Body]() { return MakeClient().Post("/mcp", Body, "application/json"); }));
	}
	// One deadline shared by all sixteen waits; later futures get whatever time earlier ones left.
	const double Deadline = FPlatformTime::Seconds() + 20.0;
	for (int Index = 0; Index < 16; ++Index)
	{
		// This thread runs posted tasks between 1 ms polls, since the ue_get_camera requests
		// cannot finish otherwise.
		while (Futures[Index].wait_for(std::chrono::milliseconds(1)) != std::future_status::ready && FPlatformTime::Seconds() < Deadline)
		{
			FGameThreadTaskQueue::Get().ProcessAll();
		}
		httplib::Result Response = Futures[Index].get();
		ASSERT_TRUE(Response);
		// Matching the id followed by a comma keeps id 1 from matching replies with ids 10 to 15,
		// so each reply is shown to belong to its own request.
		EXPECT_NE(Response->body.find("\"id\": " + std::to_string(Index) + ","), std::string::npos) << Response->body.substr(0, 100);
	}
}

TEST_F(FMcpServerTest, StopAnswersRequestsWhoseTasksAreStillQueued)
{
	// The request's tool task is queued, but the game thread does not run before the server stops.
	std::future<httplib::Result> Pending = std::async(std::launch::async, [this]()
	{
		// ue_get_camera posts its work to the game thread, and nothing in this test runs that
		// queue.
		return MakeClient().Post("/mcp", TCHAR_TO_UTF8(*ToolCall(TEXT("ue_get_camera"))), "application/json");
	});
	const double Deadline = FPlatformTime::Seconds() + 10.0;
	// Waits up to ten seconds for the request's task to appear in the queue without running it.
	while (FGameThreadTaskQueue::Get().NumPending() == 0 && FPlatformTime::Seconds() < Deadline)
	{
		FGameThreadTaskQueue::Get().WaitForTasks(0.01);
	}
	// Exactly one pending task means the request is parked, waiting for the game thread, when Stop
	// is called.
	ASSERT_EQ(FGameThreadTaskQueue::Get().NumPending(), 1);
	// Stop has to answer the parked request itself; otherwise Pending.get would wait for the
	// client's read timeout.
	Server.Stop();
	httplib::Result Response = Pending.get();
	ASSERT_TRUE(Response);
	EXPECT_EQ(Response->status, 200);
	// The reply is 200 and carries camera data containing "fov", so the request was answered with
	// the tool's result rather than dropped.
	EXPECT_NE(Response->body.find("fov"), std::string::npos) << Response->body;
}

TEST(McpServer, StartStopStates)
{
	EnsureConfig();
	FLogCapture Log;
	const uint32 Port = static_cast<uint32>(FreeLoopbackPort());
	FZ9McpServer Server;
	// A new server is not running and reports port 0; Stop on it logs no "Z9 MCP:" line.
	EXPECT_FALSE(Server.IsRunning());
	EXPECT_EQ(Server.GetPort(), 0u);
	Server.Stop();
	EXPECT_EQ(Log.CountSubstring(ELogVerbosity::Log, TEXT("Z9 MCP:")), 0);

	ASSERT_TRUE(Server.Start(Port));
	EXPECT_TRUE(Server.IsRunning());
	EXPECT_EQ(Server.GetPort(), Port);
	EXPECT_TRUE(Log.Contains(ELogVerbosity::Log, FString::Printf(TEXT("Z9 MCP: server listening on http://127.0.0.1:%u"), Port)));

	Log.Clear();
	// A second Start while running returns true, keeps the first port and logs nothing.
	EXPECT_TRUE(Server.Start(Port + 1));
	EXPECT_EQ(Server.GetPort(), Port);
	EXPECT_EQ(Log.CountSubstring(ELogVerbosity::Log, TEXT("Z9 MCP:")), 0);

	Server.Stop();
	EXPECT_FALSE(Server.IsRunning());
	EXPECT_EQ(Server.GetPort(), 0u);
	EXPECT_EQ(Log.Count(ELogVerbosity::Log, TEXT("Z9 MCP: server stopped")), 1);
	httplib::Client Client("127.0.0.1", static_cast<int>(Port));
	// After Stop the port refuses connections, so Get returns an error Result.
	EXPECT_FALSE(Client.Get("/health"));

	// The same server object starts again on the same port, and the client made earlier reaches
	// it.
	ASSERT_TRUE(Server.Start(Port));
	httplib::Result Health = Client.Get("/health");
	ASSERT_TRUE(Health);
	EXPECT_EQ(Health->status, 200);
}

TEST(McpServer, DestroyingARunningServerStopsItOnce)
{
	EnsureConfig();
	FLogCapture Log;
	const uint32 Port = static_cast<uint32>(FreeLoopbackPort());
	{
		FZ9McpServer Server;
		ASSERT_TRUE(Server.Start(Port));
	}
	// Leaving the scope destroyed the running server; the destructor stopped it, logging the stop
	// line exactly once and freeing the port.
	EXPECT_EQ(Log.Count(ELogVerbosity::Log, TEXT("Z9 MCP: server stopped")), 1);
	httplib::Client Client("127.0.0.1", static_cast<int>(Port));
	EXPECT_FALSE(Client.Get("/health"));
}

TEST(McpServer, PortInUseFailsTheStart)
{
	EnsureConfig();
	FLogCapture Log;
	// Another server holds a loopback port for the rest of the test.
	FBusyPort Other;
	const int Port = Other.Port;
	FZ9McpServer Server;
	// Start fails, leaves the server stopped with port 0, and logs a warning naming the port.
	EXPECT_FALSE(Server.Start(static_cast<uint32>(Port)));
	EXPECT_FALSE(Server.IsRunning());
	EXPECT_EQ(Server.GetPort(), 0u);
	EXPECT_TRUE(Log.Contains(ELogVerbosity::Warning, FString::Printf(TEXT("Z9 MCP: failed to acquire HTTP router on port %d"), Port)));
}

TEST(McpServer, PortInUseFailsTheStartAlsoWhileListenersRun)
{
	EnsureConfig();
	// With the module's listeners already started, the busy port must still fail the start; they
	// are stopped at the end so later tests begin without them.
	FHttpServerModule::Get().StartAllListeners();
	FLogCapture Log;
	FBusyPort Other;
	FZ9McpServer Server;
	EXPECT_FALSE(Server.Start(static_cast<uint32>(Other.Port)));
	EXPECT_TRUE(Log.Contains(ELogVerbosity::Warning, FString::Printf(TEXT("Z9 MCP: failed to acquire HTTP router on port %d"), Other.Port)));
	FHttpServerModule::Get().StopAllListeners();
}

TEST(McpServer, ListensOnLoopbackOnlyWhateverTheEditorsListenerSettings)
{
	EnsureConfig();
	const uint32 Port = static_cast<uint32>(FreeLoopbackPort());
	const TCHAR* const Section = TEXT("HTTPServer.Listeners");
	// The user's own override entry for this port asks for any address and a backlog of 32.
	const FString UserEntry = FString::Printf(TEXT("(Port=%u,BindAddress=0.0.0.0,ConnectionsBacklogSize=32)"), Port);
	// The engine-wide default and an entry for another port also ask for any address.
	GConfig->SetString(Section, TEXT("DefaultBindAddress"), TEXT("any"), GEngineIni);
	GConfig->SetArray(Section, TEXT("ListenerOverrides"), {TEXT("(Port=1,BindAddress=any)"), UserEntry}, GEngineIni);

	FZ9McpServer Server;
	ASSERT_TRUE(Server.Start(Port));
	EXPECT_TRUE(FRawConnectCheck(static_cast<int>(Port), "127.0.0.1"));
	// 127.0.0.2 is loopback as well, but a listener bound to 127.0.0.1 does not take it; one bound to any address would.
	EXPECT_FALSE(FRawConnectCheck(static_cast<int>(Port), "127.0.0.2"));
	// The other settings of the port's entry still apply.
	EXPECT_EQ(ListenBacklog(static_cast<int>(Port)), 32);
	Server.Stop();
	TArray<FString> Overrides;
	GConfig->GetArray(Section, TEXT("ListenerOverrides"), Overrides, GEngineIni);
	// After Stop the overrides read back exactly as written, so the loopback restriction is not
	// left in the user's settings.
	EXPECT_EQ(Overrides, (TArray<FString>{TEXT("(Port=1,BindAddress=any)"), UserEntry}));

	// Without an entry of the user's, the listener queues more connections than the engine's default of 16.
	const uint32 OtherPort = static_cast<uint32>(FreeLoopbackPort());
	ASSERT_TRUE(Server.Start(OtherPort));
	EXPECT_FALSE(FRawConnectCheck(static_cast<int>(OtherPort), "127.0.0.2"));
	EXPECT_EQ(ListenBacklog(static_cast<int>(OtherPort)), 64);
	Server.Stop();

	// Without the engine's configuration the port cannot be restricted, and the server does not start.
	FConfigCacheIni* const Config = GConfig;
	// GConfig is null for this one Start and is put back at once, since the cleanup below needs
	// it.
	GConfig = nullptr;
	FLogCapture Log;
	EXPECT_FALSE(Server.Start(Port));
	GConfig = Config;
	EXPECT_TRUE(Log.ContainsSubstring(ELogVerbosity::Warning, FString::Printf(TEXT("Z9 MCP: cannot restrict port %u to the loopback interface"), Port)));
	// The failed start leaves nothing listening on the port.
	EXPECT_FALSE(FRawConnectCheck(static_cast<int>(Port), "127.0.0.1"));

	// Removes the keys this test added, so later tests see the default listener settings.
	GConfig->RemoveKey(Section, TEXT("DefaultBindAddress"), GEngineIni);
	GConfig->RemoveKey(Section, TEXT("ListenerOverrides"), GEngineIni);
}
