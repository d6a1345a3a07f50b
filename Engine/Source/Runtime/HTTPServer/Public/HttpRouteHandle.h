// FHttpRouteHandle: the handle BindRoute returns and UnbindRoute takes.
#pragma once

#include "CoreMinimal.h"
#include "HttpPath.h"
#include "HttpRequestHandler.h"
#include "HttpServerConstants.h"
#include "Templates/SharedPointer.h"

// The route as bound: its path text, the verb mask it answers and the handler to call.
struct FHttpRouteHandleInternal
{
	FHttpRouteHandleInternal(const FString& InPath, EHttpServerRequestVerbs InVerbs, const FHttpRequestHandler& InHandler)
		: Path(InPath), Verbs(InVerbs), Handler(InHandler)
	{
	}

	FString Path;
	EHttpServerRequestVerbs Verbs;
	FHttpRequestHandler Handler;
};

// A shared pointer, so the router and the caller that bound the route hold the same object. An
// empty handle stands for a failed bind.
typedef TSharedPtr<FHttpRouteHandleInternal> FHttpRouteHandle;
