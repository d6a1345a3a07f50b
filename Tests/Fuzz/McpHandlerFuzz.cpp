// Fuzzes FZ9McpHandler::HandleRequest: any body gets exactly one reply, a JSON-RPC envelope with "result" or
// "error" (tool work posted to the game thread is run before checking).
#include "Async/GameThreadTaskQueue.h"
#include "Containers/UnrealString.h"
#include "Dom/JsonObject.h"
#include "Serialization/JsonReader.h"
#include "Serialization/JsonSerializer.h"
#include "Z9McpHandler.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace
{
	void Require(bool bCondition, const char* What)
	{
		if (!bCondition)
		{
			std::fprintf(stderr, "McpHandlerFuzz: %s\n", What);
			std::abort();
		}
	}
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
	const FString Body = FromUtf8(reinterpret_cast<const char*>(Data), Size);
	TSharedRef<TArray<FString>> Replies = MakeShared<TArray<FString>>();
	FZ9McpHandler Handler;
	Handler.HandleRequest(Body, FZ9McpReplyDelegate::CreateLambda([Replies](const FString& Reply) { Replies->Add(Reply); }));
	for (int32 Round = 0; Round < 4 && FGameThreadTaskQueue::Get().NumPending() > 0; ++Round)
	{
		FGameThreadTaskQueue::Get().ProcessAll();
	}
	Require(Replies->Num() == 1, "not exactly one reply");
	TSharedPtr<FJsonObject> Envelope;
	Require(FJsonSerializer::Deserialize(TJsonReaderFactory<>::Create((*Replies)[0]), Envelope) && Envelope.IsValid(), "reply is not a JSON object");
	FString Version;
	Require(Envelope->TryGetStringField(TEXT("jsonrpc"), Version) && Version == TEXT("2.0"), "reply without jsonrpc 2.0");
	Require(Envelope->HasField(TEXT("id")), "reply without id");
	Require(Envelope->HasField(TEXT("result")) != Envelope->HasField(TEXT("error")), "reply needs exactly one of result and error");
	return 0;
}
