// Fuzzes FZ9McpHandler::HandleRequest: any body gets exactly one reply (tool work posted to the game thread is run
// before checking). A notification (a method and no id) or a response (a result or an error and no method) gets the
// empty text, which the server sends as 202 with no body; any other body a JSON-RPC 2.0 envelope with exactly one of
// "result" and "error" that carries the request's id, or a null id and the parse error when the body is no JSON object.
#include "Async/GameThreadTaskQueue.h"
#include "Containers/UnrealString.h"
#include "Dom/JsonObject.h"
#include "Dom/JsonValue.h"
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
	const FString& Reply = (*Replies)[0];

	TSharedPtr<FJsonObject> Request;
	const bool bIsObject = !Body.IsEmpty() && FJsonSerializer::Deserialize(TJsonReaderFactory<>::Create(Body), Request) && Request.IsValid();
	const bool bHasMethod = bIsObject && Request->HasField(TEXT("method"));
	const bool bIsNotification = bHasMethod && !Request->HasField(TEXT("id"));
	const bool bIsResponse = bIsObject && !bHasMethod && (Request->HasField(TEXT("result")) || Request->HasField(TEXT("error")));
	if (bIsNotification || bIsResponse)
	{
		Require(Reply.IsEmpty(), "a notification or a response was answered");
		return 0;
	}
	Require(!Reply.IsEmpty(), "a request got no reply");

	TSharedPtr<FJsonObject> Envelope;
	Require(FJsonSerializer::Deserialize(TJsonReaderFactory<>::Create(Reply), Envelope) && Envelope.IsValid(), "reply is not a JSON object");
	FString Version;
	Require(Envelope->TryGetStringField(TEXT("jsonrpc"), Version) && Version == TEXT("2.0"), "reply without jsonrpc 2.0");
	Require(Envelope->HasField(TEXT("result")) != Envelope->HasField(TEXT("error")), "reply needs exactly one of result and error");
	const TSharedPtr<FJsonValue> Id = Envelope->TryGetField(TEXT("id"));
	Require(Id.IsValid(), "reply without id");
	TSharedPtr<FJsonValue> RequestId = bIsObject ? Request->TryGetField(TEXT("id")) : nullptr;
	if (!RequestId.IsValid())
	{
		RequestId = MakeShared<FJsonValueNull>();
	}
	Require(FJsonValue::CompareEqual(*Id, *RequestId), "reply with another id than the request's");
	if (!bIsObject)
	{
		const TSharedPtr<FJsonObject>* Error = nullptr;
		double Code = 0;
		Require(Envelope->TryGetObjectField(TEXT("error"), Error) && (*Error)->TryGetNumberField(TEXT("code"), Code) && Code == -32700, "a body that is no JSON object is not a parse error");
	}
	return 0;
}
