// FHttpServerResponse: status, headers and body of a reply, with the engine's factory functions.
#pragma once

#include "CoreMinimal.h"
#include "HttpServerConstants.h"
#include "Templates/UniquePtr.h"

struct HTTPSERVER_API FHttpServerResponse
{
	EHttpServerResponseCodes Code = EHttpServerResponseCodes::Unknown;
	TMap<FString, TArray<FString>> Headers;
	TArray<uint8> Body;

	// Status 200, the text as UTF-8 body, the given content type.
	static TUniquePtr<FHttpServerResponse> Create(const FString& Text, const FString& ContentType);
	static TUniquePtr<FHttpServerResponse> Create(TArray<uint8>&& RawBytes, FString ContentType);
	// Status 200 with no body.
	static TUniquePtr<FHttpServerResponse> Ok();
	// The given status with a JSON body {"errorCode": ..., "errorMessage": ...} when either text is given.
	static TUniquePtr<FHttpServerResponse> Error(EHttpServerResponseCodes ResponseCode, const FString& ErrorCode = FString(), const FString& ErrorMessage = FString());
};
