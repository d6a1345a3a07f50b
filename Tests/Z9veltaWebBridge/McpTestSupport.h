// Helpers of the MCP tests: the handler called string-in/string-out, JSON parsing of replies, a free loopback port.
#pragma once

#include "CoreMinimal.h"
#include "Async/GameThreadTaskQueue.h"
#include "Dom/JsonObject.h"
#include "HAL/PlatformTime.h"
#include "Serialization/JsonReader.h"
#include "Serialization/JsonSerializer.h"
#include "Z9McpHandler.h"

#include "Z9ListenBacklog.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

namespace Z9McpTest
{
	/** Every reply the handler gave to one request. */
	struct FReplies
	{
		TArray<FString> Texts;
	};

	/** Sends Body to the handler; runs posted game-thread tasks until the reply arrives (at most TimeoutSeconds). */
	inline FString Call(const FString& Body, double TimeoutSeconds = 10.0)
	{
		FZ9McpHandler Handler;
		TSharedRef<FReplies> Replies = MakeShared<FReplies>();
		Handler.HandleRequest(Body, FZ9McpReplyDelegate::CreateLambda([Replies](const FString& Text) { Replies->Texts.Add(Text); }));
		const double Deadline = FPlatformTime::Seconds() + TimeoutSeconds;
		while (Replies->Texts.Num() == 0 && FPlatformTime::Seconds() < Deadline)
		{
			if (FGameThreadTaskQueue::Get().ProcessAll() == 0)
			{
				FGameThreadTaskQueue::Get().WaitForTasks(0.01);
			}
		}
		FGameThreadTaskQueue::Get().ProcessAll();
		EXPECT_EQ(Replies->Texts.Num(), 1) << "one reply per request: " << TCHAR_TO_UTF8(*Body);
		return Replies->Texts.Num() > 0 ? Replies->Texts[0] : FString();
	}

	/** Calls the handler and answers without running game-thread tasks (replies made on the calling thread). */
	inline TArray<FString> CallWithoutGameThread(const FString& Body)
	{
		FZ9McpHandler Handler;
		TSharedRef<FReplies> Replies = MakeShared<FReplies>();
		Handler.HandleRequest(Body, FZ9McpReplyDelegate::CreateLambda([Replies](const FString& Text) { Replies->Texts.Add(Text); }));
		return Replies->Texts;
	}

	inline TSharedPtr<FJsonObject> Parse(const FString& Text)
	{
		TSharedPtr<FJsonObject> Object;
		FJsonSerializer::Deserialize(TJsonReaderFactory<TCHAR>::Create(Text), Object);
		return Object;
	}

	inline FString ToolCall(const FString& Name, const FString& ArgumentsJson = TEXT("{}"), const FString& Id = TEXT("1"))
	{
		return FString::Printf(TEXT("{\"jsonrpc\":\"2.0\",\"id\":%s,\"method\":\"tools/call\",\"params\":{\"name\":\"%s\",\"arguments\":%s}}"), *Id, *Name, *ArgumentsJson);
	}

	/** The text of a text-content result ("" when the reply is not one). */
	inline FString ResultText(const FString& Reply)
	{
		const TSharedPtr<FJsonObject> Envelope = Parse(Reply);
		const TSharedPtr<FJsonObject>* Result = nullptr;
		const TArray<TSharedPtr<FJsonValue>>* Content = nullptr;
		if (!Envelope.IsValid() || !Envelope->TryGetObjectField(TEXT("result"), Result) || !(*Result)->TryGetArrayField(TEXT("content"), Content) || Content->Num() != 1)
		{
			return FString();
		}
		FString Text;
		(*Content)[0]->AsObject()->TryGetStringField(TEXT("text"), Text);
		return Text;
	}

	/** The JSON object inside a text-content result. */
	inline TSharedPtr<FJsonObject> ResultObject(const FString& Reply)
	{
		return Parse(ResultText(Reply));
	}

	/** Another server listening on a loopback port for its lifetime. */
	class FBusyPort
	{
	public:
		FBusyPort()
		{
			Port = Server.bind_to_any_port("127.0.0.1");
			Thread = std::thread([this]() { Server.listen_after_bind(); });
			while (!Server.is_running())
			{
				std::this_thread::yield();
			}
		}
		~FBusyPort()
		{
			Server.stop();
			Thread.join();
		}
		int Port = 0;

	private:
		httplib::Server Server;
		std::thread Thread;
	};

	/** Whether a TCP connection to the address and port is accepted. */
	inline bool FRawConnectCheck(int Port, const char* Host)
	{
		const int Socket = ::socket(AF_INET, SOCK_STREAM, 0);
		sockaddr_in Address{};
		Address.sin_family = AF_INET;
		Address.sin_port = htons(static_cast<uint16_t>(Port));
		::inet_pton(AF_INET, Host, &Address.sin_addr);
		const bool bConnected = ::connect(Socket, reinterpret_cast<sockaddr*>(&Address), sizeof(Address)) == 0;
		::close(Socket);
		return bConnected;
	}

	using Z9SocketTest::ListenBacklog;

	/** A port that was free on 127.0.0.1 a moment ago. */
	inline int FreeLoopbackPort()
	{
		const int Socket = ::socket(AF_INET, SOCK_STREAM, 0);
		sockaddr_in Address{};
		Address.sin_family = AF_INET;
		Address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
		Address.sin_port = 0;
		::bind(Socket, reinterpret_cast<sockaddr*>(&Address), sizeof(Address));
		socklen_t Length = sizeof(Address);
		::getsockname(Socket, reinterpret_cast<sockaddr*>(&Address), &Length);
		::close(Socket);
		return ntohs(Address.sin_port);
	}
}
