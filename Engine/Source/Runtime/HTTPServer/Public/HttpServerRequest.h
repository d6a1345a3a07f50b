// FHttpServerRequest: one request as a route handler sees it.
#pragma once

#include "CoreMinimal.h"
#include "HttpPath.h"
#include "HttpServerConstants.h"

struct FHttpServerRequest
{
	EHttpServerRequestVerbs Verb = EHttpServerRequestVerbs::VERB_NONE;
	FHttpPath RelativePath;
	// Header names compare without regard to letter case; a header sent several times keeps every value.
	TMap<FString, TArray<FString>> Headers;
	TMap<FString, FString> QueryParams;
	TMap<FString, FString> PathParams;
	TArray<uint8> Body;
};
