// The MCP server in a running editor (the plug-in's server on the engine's HTTP server, the editor loop on this
// thread), measured from clients on other threads:
// - "ping" and "tools/list" at 32 keep-alive connections, against a hello-world cpp-httplib server answering the
//   same bytes with the same content type; connections are made before the clock starts, then each sends its
//   requests one after another: req/s, p50 and p99 of both, and their ratios;
// - a tool that needs the game thread ("ue_get_camera") against one answered at once ("ue_placement_guide"), one
//   client: p50 and p99;
// - 32 clients connecting at once, each sending "tools/list": time until the last is answered;
// - a new client's "tools/list" while 200 other clients trickle their requests a byte a second;
// - three requests written at once on one connection (pipelined): what comes back, from both servers.
// Usage: McpBenchmark [requests per connection, default 2000]
#include "CoreMinimal.h"
#include "HAL/PlatformTime.h"
#include "HttpServerModule.h"
#include "Z9TestProject.h"

#include <httplib.h>

#include <algorithm>
#include <arpa/inet.h>
#include <atomic>
#include <barrier>
#include <cstdio>
#include <cstdlib>
#include <future>
#include <memory>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <string>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace
{
	constexpr int Connections = 32;

	double Now()
	{
		return FPlatformTime::Seconds();
	}

	double Percentile(std::vector<double> Values, double Fraction)
	{
		if (Values.empty())
		{
			return 0.0;
		}
		std::sort(Values.begin(), Values.end());
		return Values[std::min(Values.size() - 1, static_cast<size_t>(Values.size() * Fraction))];
	}

	std::string Request(const std::string& Method, const std::string& Params = std::string(), int Id = 1)
	{
		return "{\"jsonrpc\":\"2.0\",\"id\":" + std::to_string(Id) + ",\"method\":\"" + Method + "\"" + (Params.empty() ? "" : ",\"params\":" + Params) + "}";
	}

	std::string ToolCall(const std::string& Tool)
	{
		return Request("tools/call", "{\"name\":\"" + Tool + "\",\"arguments\":{}}");
	}

	/** A blocking TCP connection to 127.0.0.1, for requests written byte by byte. */
	class FRawClient
	{
	public:
		explicit FRawClient(int Port)
		{
			Socket = ::socket(AF_INET, SOCK_STREAM, 0);
			sockaddr_in Address{};
			Address.sin_family = AF_INET;
			Address.sin_port = htons(static_cast<uint16_t>(Port));
			Address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
			bConnected = ::connect(Socket, reinterpret_cast<sockaddr*>(&Address), sizeof(Address)) == 0;
			const int Yes = 1;
			::setsockopt(Socket, IPPROTO_TCP, TCP_NODELAY, &Yes, sizeof(Yes));
		}
		~FRawClient() { ::close(Socket); }
		bool IsConnected() const { return bConnected; }
		void Send(const std::string& Bytes) { ::send(Socket, Bytes.data(), Bytes.size(), MSG_NOSIGNAL); }

		/** Everything received until the peer closes, Count responses have come, or the time is up. */
		std::string Receive(int Count, double TimeoutSeconds)
		{
			std::string Received;
			const double Deadline = Now() + TimeoutSeconds;
			while (Now() < Deadline && Responses(Received) < Count)
			{
				pollfd Poll{Socket, POLLIN, 0};
				if (::poll(&Poll, 1, static_cast<int>((Deadline - Now()) * 1000) + 1) <= 0)
				{
					continue;
				}
				char Buffer[65536];
				const ssize_t Read = ::recv(Socket, Buffer, sizeof(Buffer), 0);
				if (Read <= 0)
				{
					break;
				}
				Received.append(Buffer, static_cast<size_t>(Read));
			}
			return Received;
		}

		static int Responses(const std::string& Text)
		{
			int Count = 0;
			size_t Offset = 0;
			while (true)
			{
				const size_t HeadEnd = Text.find("\r\n\r\n", Offset);
				if (HeadEnd == std::string::npos)
				{
					return Count;
				}
				std::string Head = Text.substr(Offset, HeadEnd - Offset);
				std::transform(Head.begin(), Head.end(), Head.begin(), [](unsigned char C) { return static_cast<char>(std::tolower(C)); });
				const size_t LengthAt = Head.find("content-length: ");
				const size_t Length = LengthAt == std::string::npos ? 0 : std::stoul(Head.substr(LengthAt + 16));
				if (Text.size() < HeadEnd + 4 + Length)
				{
					return Count;
				}
				Offset = HeadEnd + 4 + Length;
				++Count;
			}
		}

	private:
		int Socket = -1;
		bool bConnected = false;
	};

	std::string PostBytes(const std::string& Body)
	{
		return "POST /mcp HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\nContent-Length: " + std::to_string(Body.size()) + "\r\n\r\n" + Body;
	}

	struct FRun
	{
		double RequestsPerSecond = 0.0;
		double P50Ms = 0.0;
		double P99Ms = 0.0;
		int Failures = 0;
	};

	/** Connections keep-alive clients, connected and warmed up before the clock starts, each sending Requests in turn. */
	FRun Measure(int Port, const std::string& Body, int Requests)
	{
		std::vector<std::vector<double>> Latencies(Connections);
		std::atomic<int> Failures{0};
		std::barrier Ready(Connections + 1);
		std::barrier Done(Connections + 1);
		std::vector<std::thread> Threads;
		for (int Index = 0; Index < Connections; ++Index)
		{
			Threads.emplace_back([&, Index]()
			{
				httplib::Client Client("127.0.0.1", Port);
				Client.set_keep_alive(true);
				Client.set_tcp_nodelay(true);
				Client.set_read_timeout(30, 0);
				if (!Client.Post("/mcp", Body, "application/json"))
				{
					++Failures;
				}
				Latencies[Index].reserve(Requests);
				Ready.arrive_and_wait();
				for (int Request = 0; Request < Requests; ++Request)
				{
					const double Before = Now();
					httplib::Result Result = Client.Post("/mcp", Body, "application/json");
					Latencies[Index].push_back(Now() - Before);
					if (!Result || Result->status != 200)
					{
						++Failures;
					}
				}
				Done.arrive_and_wait();
			});
		}
		Ready.arrive_and_wait();
		const double Start = Now();
		Done.arrive_and_wait();
		const double Elapsed = Now() - Start;
		for (std::thread& Thread : Threads)
		{
			Thread.join();
		}
		std::vector<double> All;
		for (const std::vector<double>& Each : Latencies)
		{
			All.insert(All.end(), Each.begin(), Each.end());
		}
		FRun Run;
		Run.RequestsPerSecond = All.size() / Elapsed;
		Run.P50Ms = Percentile(All, 0.50) * 1000.0;
		Run.P99Ms = Percentile(All, 0.99) * 1000.0;
		Run.Failures = Failures.load();
		return Run;
	}

	/** One client's latencies for Requests requests of Body, one after another on one connection. */
	std::vector<double> Sequential(int Port, const std::string& Body, int Requests, int& Failures)
	{
		httplib::Client Client("127.0.0.1", Port);
		Client.set_keep_alive(true);
		Client.set_tcp_nodelay(true);
		Client.Post("/mcp", Body, "application/json");
		std::vector<double> Latencies;
		for (int Request = 0; Request < Requests; ++Request)
		{
			const double Before = Now();
			httplib::Result Result = Client.Post("/mcp", Body, "application/json");
			Latencies.push_back(Now() - Before);
			Failures += !Result || Result->status != 200;
		}
		return Latencies;
	}

	/** Seconds from the start until the last of Count clients, connecting at once, has its answer; -1 when one failed. */
	double ConnectBurst(int Port, const std::string& Body, int Count)
	{
		std::barrier Start(Count + 1);
		std::vector<double> Answered(Count, -1.0);
		std::vector<std::thread> Threads;
		for (int Index = 0; Index < Count; ++Index)
		{
			Threads.emplace_back([&, Index]()
			{
				Start.arrive_and_wait();
				FRawClient Client(Port);
				Client.Send(PostBytes(Body));
				if (Client.IsConnected() && FRawClient::Responses(Client.Receive(1, 10.0)) == 1)
				{
					Answered[Index] = Now();
				}
			});
		}
		const double Begin = Now();
		Start.arrive_and_wait();
		for (std::thread& Thread : Threads)
		{
			Thread.join();
		}
		double Last = 0.0;
		for (const double Time : Answered)
		{
			if (Time < 0.0)
			{
				return -1.0;
			}
			Last = std::max(Last, Time - Begin);
		}
		return Last;
	}

	/** Latencies of new clients' requests (connect, send, answer) while Trickling clients each send a byte a second. */
	std::vector<double> NewClientsAmongSlowOnes(int Port, const std::string& Body, int Trickling, int NewClients)
	{
		std::vector<std::unique_ptr<FRawClient>> Slow;
		for (int Index = 0; Index < Trickling; ++Index)
		{
			Slow.push_back(std::make_unique<FRawClient>(Port));
		}
		const std::string SlowRequest = PostBytes(Body);
		std::atomic<bool> bStop{false};
		std::thread Trickle([&]()
		{
			for (size_t Sent = 0; !bStop && Sent < SlowRequest.size(); ++Sent)
			{
				for (const std::unique_ptr<FRawClient>& Client : Slow)
				{
					Client->Send(SlowRequest.substr(Sent, 1));
				}
				for (int Tenth = 0; Tenth < 10 && !bStop; ++Tenth)
				{
					std::this_thread::sleep_for(std::chrono::milliseconds(100));
				}
			}
		});
		std::this_thread::sleep_for(std::chrono::milliseconds(1500));
		std::vector<double> Latencies;
		for (int Index = 0; Index < NewClients; ++Index)
		{
			const double Before = Now();
			FRawClient Client(Port);
			Client.Send(PostBytes(Body));
			const bool bAnswered = FRawClient::Responses(Client.Receive(1, 10.0)) == 1;
			Latencies.push_back(bAnswered ? Now() - Before : 1e9);
			std::this_thread::sleep_for(std::chrono::milliseconds(200));
		}
		bStop = true;
		Trickle.join();
		return Latencies;
	}

	/** What comes back when three requests are written at once on one connection: the status lines, in order. */
	std::string Pipelined(int Port, const std::string& Body)
	{
		FRawClient Client(Port);
		Client.Send(PostBytes(Body) + PostBytes(Body) + PostBytes(Body));
		const std::string Received = Client.Receive(3, 5.0);
		std::string Statuses;
		for (size_t At = Received.find("HTTP/1."); At != std::string::npos; At = Received.find("HTTP/1.", At + 1))
		{
			Statuses += (Statuses.empty() ? "" : ", ") + Received.substr(At + 9, 3);
		}
		return std::to_string(FRawClient::Responses(Received)) + " answer(s): " + (Statuses.empty() ? "none" : Statuses);
	}

	/** The body and content type the MCP server answers Body with. */
	bool Reply(int Port, const std::string& Body, std::string& OutBody, std::string& OutContentType)
	{
		httplib::Client Client("127.0.0.1", Port);
		httplib::Result Result = Client.Post("/mcp", Body, "application/json");
		if (!Result || Result->status != 200)
		{
			return false;
		}
		OutBody = Result->body;
		OutContentType = Result->get_header_value("Content-Type");
		return true;
	}
}

int main(int ArgC, char** ArgV)
{
	const int RequestsPerConnection = ArgC > 1 ? std::max(100, std::atoi(ArgV[1])) : 2000;

	FZ9TestProject Project(/*bWithPlugin*/ true);
	FString Error;
	if (!Project.StartEngine(&Error, TEXT("-HttpServerPortMap=30011:0")))
	{
		std::fprintf(stderr, "Engine start failed: %s\n", TCHAR_TO_UTF8(*Error));
		return 1;
	}
	const int McpPort = FHttpServerModule::Get().GetBoundPort(30011);
	if (McpPort <= 0)
	{
		std::fprintf(stderr, "The MCP server does not listen\n");
		return 1;
	}

	// The clients run on another thread while this one runs the editor loop.
	int Failures = 0;
	std::future<void> Clients = std::async(std::launch::async, [&]()
	{
		std::printf("%d keep-alive connections x %d requests each (connections made before timing)\n", Connections, RequestsPerConnection);
		std::printf("%-11s %10s %8s %8s | %10s %8s %8s | %9s %9s %9s\n", "method", "MCP req/s", "p50 ms", "p99 ms",
			"hello r/s", "p50 ms", "p99 ms", "rps ratio", "p50 ratio", "p99 ratio");
		for (const char* Method : {"ping", "tools/list"})
		{
			const std::string Body = Request(Method);
			std::string Answer;
			std::string ContentType;
			if (!Reply(McpPort, Body, Answer, ContentType))
			{
				std::fprintf(stderr, "No reply to %s\n", Method);
				++Failures;
				continue;
			}
			// Baseline: cpp-httplib answering the same bytes; a worker per connection, as keep-alive needs.
			httplib::Server Hello;
			Hello.new_task_queue = []() { return new httplib::ThreadPool(64); };
			Hello.set_keep_alive_max_count(1000000);
			Hello.set_tcp_nodelay(true);
			Hello.Post("/mcp", [&Answer, &ContentType](const httplib::Request&, httplib::Response& Response)
			{
				Response.set_content(Answer, ContentType.c_str());
			});
			const int HelloPort = Hello.bind_to_any_port("127.0.0.1");
			std::thread HelloThread([&Hello]() { Hello.listen_after_bind(); });
			while (!Hello.is_running())
			{
				std::this_thread::yield();
			}

			Measure(McpPort, Body, RequestsPerConnection / 10);
			Measure(HelloPort, Body, RequestsPerConnection / 10);
			const FRun Mcp = Measure(McpPort, Body, RequestsPerConnection);
			const FRun Baseline = Measure(HelloPort, Body, RequestsPerConnection);
			Failures += Mcp.Failures + Baseline.Failures;
			std::printf("%-11s %10.0f %8.3f %8.3f | %10.0f %8.3f %8.3f | %9.2f %9.2f %9.2f   (%zu reply bytes)\n", Method,
				Mcp.RequestsPerSecond, Mcp.P50Ms, Mcp.P99Ms, Baseline.RequestsPerSecond, Baseline.P50Ms, Baseline.P99Ms,
				Mcp.RequestsPerSecond / Baseline.RequestsPerSecond, Mcp.P50Ms / Baseline.P50Ms, Mcp.P99Ms / Baseline.P99Ms, Answer.size());
			if (std::string(Method) == "tools/list")
			{
				const std::string Piped = Pipelined(McpPort, Body);
				const std::string PipedHello = Pipelined(HelloPort, Body);
				std::printf("\n3 pipelined tools/list on one connection: MCP server %s; hello-world %s\n", Piped.c_str(), PipedHello.c_str());
			}
			Hello.stop();
			HelloThread.join();
		}

		const int Sequence = std::max(200, RequestsPerConnection / 2);
		const std::vector<double> Camera = Sequential(McpPort, ToolCall("ue_get_camera"), Sequence, Failures);
		const std::vector<double> Guide = Sequential(McpPort, ToolCall("ue_placement_guide"), Sequence, Failures);
		std::printf("\n1 client, %d calls each: ue_get_camera (game thread) p50 %.3f ms p99 %.3f ms; ue_placement_guide p50 %.3f ms p99 %.3f ms\n",
			Sequence, Percentile(Camera, 0.5) * 1000.0, Percentile(Camera, 0.99) * 1000.0, Percentile(Guide, 0.5) * 1000.0, Percentile(Guide, 0.99) * 1000.0);

		std::vector<double> Bursts;
		for (int Round = 0; Round < 5; ++Round)
		{
			Bursts.push_back(ConnectBurst(McpPort, Request("tools/list"), Connections));
		}
		std::sort(Bursts.begin(), Bursts.end());
		std::printf("%d clients connecting at once, last answer after (5 rounds, ms):", Connections);
		for (const double Burst : Bursts)
		{
			std::printf(" %.1f", Burst * 1000.0);
		}
		std::printf("; median %.1f ms\n", Bursts[2] * 1000.0);

		const std::vector<double> AmongSlow = NewClientsAmongSlowOnes(McpPort, Request("tools/list"), 200, 10);
		std::printf("new client's tools/list while 200 clients trickle a byte a second: p50 %.2f ms, max %.2f ms (10 clients)\n",
			Percentile(AmongSlow, 0.5) * 1000.0, Percentile(AmongSlow, 1.0) * 1000.0);
	});
	Project.PumpUntil([&Clients]() { return Clients.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }, 3600.0);
	Clients.get();
	std::printf("(ratios: MCP server / hello-world baseline; failed requests: %d)\n", Failures);
	Project.StopEngine();
	return Failures == 0 ? 0 : 1;
}
