// MCP server throughput and p99 latency of "ping" and "tools/list" at 32 concurrent keep-alive connections, against a
// hello-world cpp-httplib server on the same machine.
// Usage: McpBenchmark [requests per connection, default 300]
#include "CoreMinimal.h"
#include "HAL/PlatformTime.h"
#include "Z9McpServer.h"

#include <httplib.h>

#include <algorithm>
#include <arpa/inet.h>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <netinet/in.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace
{
	constexpr int Connections = 32;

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

	struct FRun
	{
		double RequestsPerSecond = 0.0;
		double P99Milliseconds = 0.0;
		int Failures = 0;
	};

	FRun Measure(int Port, const char* Path, const std::string& Body, int RequestsPerConnection)
	{
		std::vector<std::vector<double>> Latencies(Connections);
		std::atomic<int> Failures{0};
		std::vector<std::thread> Threads;
		const double Start = FPlatformTime::Seconds();
		for (int Index = 0; Index < Connections; ++Index)
		{
			Threads.emplace_back([&, Index]()
			{
				httplib::Client Client("127.0.0.1", Port);
				Client.set_keep_alive(true);
				Client.set_tcp_nodelay(true);
				Latencies[Index].reserve(RequestsPerConnection);
				for (int Request = 0; Request < RequestsPerConnection; ++Request)
				{
					const double Before = FPlatformTime::Seconds();
					httplib::Result Result = Client.Post(Path, Body, "application/json");
					Latencies[Index].push_back(FPlatformTime::Seconds() - Before);
					if (!Result || Result->status != 200)
					{
						++Failures;
					}
				}
			});
		}
		for (std::thread& Thread : Threads)
		{
			Thread.join();
		}
		const double Elapsed = FPlatformTime::Seconds() - Start;
		std::vector<double> All;
		for (const std::vector<double>& Each : Latencies)
		{
			All.insert(All.end(), Each.begin(), Each.end());
		}
		std::sort(All.begin(), All.end());
		FRun Run;
		Run.RequestsPerSecond = All.size() / Elapsed;
		Run.P99Milliseconds = All[static_cast<size_t>(All.size() * 0.99)] * 1000.0;
		Run.Failures = Failures.load();
		return Run;
	}
}

int main(int ArgC, char** ArgV)
{
	const int RequestsPerConnection = ArgC > 1 ? std::max(10, std::atoi(ArgV[1])) : 300;

	// Baseline: cpp-httplib answering a fixed small JSON body, with as many worker threads as the stand-in listener.
	httplib::Server Hello;
	Hello.new_task_queue = []() { return new httplib::ThreadPool(64); };
	Hello.set_keep_alive_max_count(100000);
	Hello.set_tcp_nodelay(true);
	Hello.Post("/mcp", [](const httplib::Request&, httplib::Response& Response)
	{
		Response.set_content("{\"jsonrpc\":\"2.0\",\"id\":1,\"result\":{}}", "application/json");
	});
	const int HelloPort = Hello.bind_to_any_port("127.0.0.1");
	std::thread HelloThread([&Hello]() { Hello.listen_after_bind(); });

	const int McpPort = FreePort();
	FZ9McpServer Server;
	if (!Server.Start(static_cast<uint32>(McpPort)))
	{
		std::fprintf(stderr, "Could not start the MCP server\n");
		return 1;
	}

	std::printf("%d connections x %d keep-alive requests each\n", Connections, RequestsPerConnection);
	std::printf("%-12s %14s %12s %14s %12s %10s %10s\n", "method", "MCP req/s", "MCP p99 ms", "hello req/s", "hello p99", "rps ratio", "p99 ratio");
	int Failures = 0;
	for (const char* Method : {"ping", "tools/list"})
	{
		const std::string Body = std::string("{\"jsonrpc\":\"2.0\",\"id\":1,\"method\":\"") + Method + "\"}";
		Measure(McpPort, "/mcp", Body, 20);
		Measure(HelloPort, "/mcp", Body, 20);
		const FRun Mcp = Measure(McpPort, "/mcp", Body, RequestsPerConnection);
		const FRun Baseline = Measure(HelloPort, "/mcp", Body, RequestsPerConnection);
		Failures += Mcp.Failures + Baseline.Failures;
		std::printf("%-12s %14.0f %12.3f %14.0f %12.3f %10.2f %10.2f\n", Method, Mcp.RequestsPerSecond, Mcp.P99Milliseconds,
			Baseline.RequestsPerSecond, Baseline.P99Milliseconds, Mcp.RequestsPerSecond / Baseline.RequestsPerSecond,
			Mcp.P99Milliseconds / Baseline.P99Milliseconds);
	}
	std::printf("(ratios: MCP server / hello-world baseline; failed requests: %d)\n", Failures);

	Server.Stop();
	Hello.stop();
	HelloThread.join();
	return Failures == 0 ? 0 : 1;
}
