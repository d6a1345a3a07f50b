// FHttpServerResponse: status, headers and body of a reply, with the engine's factory functions.
#pragma once

#include "CoreMinimal.h"
#include "HttpServerConstants.h"
#include "HttpServerHttpVersion.h"
#include "Templates/UniquePtr.h"

struct HTTPSERVER_API FHttpServerResponse
{
	FHttpServerResponse() = default;
	explicit FHttpServerResponse(TArray<uint8>&& InBody) : Body(MoveTemp(InBody)) {}

	// Set by the connection to the request's version when the response is written.
	HttpVersion::EHttpServerHttpVersion HttpVersion = HttpVersion::EHttpServerHttpVersion::HTTP_VERSION_1_1;
	EHttpServerResponseCodes Code = EHttpServerResponseCodes::Unknown;
	// Each value is written as a header line of its own.
	TMap<FString, TArray<FString>> Headers;
	TArray<uint8> Body;

	// Status 200, the text as UTF-8 body, content type "<ContentType>;charset=utf-8".
	static TUniquePtr<FHttpServerResponse> Create(const FString& Text, FString ContentType);
	// Status 200, the bytes as body, the content type as given.
	static TUniquePtr<FHttpServerResponse> Create(TArray<uint8>&& RawBytes, FString ContentType);
	// Status 204 with no body.
	static TUniquePtr<FHttpServerResponse> Ok();
	// The given status with the body {"errorCode": "<ErrorCode>", "errorMessage": "<ErrorMessage>"} (application/json).
	static TUniquePtr<FHttpServerResponse> Error(EHttpServerResponseCodes ResponseCode, const FString& ErrorCode = FString(), const FString& ErrorMessage = FString());
};
