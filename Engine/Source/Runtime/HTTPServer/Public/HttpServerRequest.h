// FHttpServerRequest: one request as a route handler sees it.
#pragma once

#include "CoreMinimal.h"
#include "HttpPath.h"
#include "HttpServerConstants.h"
#include "HttpServerHttpVersion.h"

struct FHttpServerRequest
{
	EHttpServerRequestVerbs Verb = EHttpServerRequestVerbs::VERB_NONE;
	FHttpPath RelativePath;
	HttpVersion::EHttpServerHttpVersion HttpVersion = HttpVersion::EHttpServerHttpVersion::HTTP_VERSION_1_1;
	// Names are lower case (lookups ignore case); a value list is the header's text split at commas, and a header
	// sent several times keeps every value.
	TMap<FString, TArray<FString>> Headers;
	TMap<FString, FString> QueryParams;
	TMap<FString, FString> PathParams;
	TArray<uint8> Body;
};
