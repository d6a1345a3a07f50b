/*
 * Keeps a listener's routes and matches requests to them under a shared mutex. BindRoute and
 * UnbindRoute take it exclusively, while Dispatch takes it shared and keeps it while a handler
 * runs, so handlers on several loops run together while binding waits. A route matches on an
 * exact, case-sensitive path and any overlapping verb flag.
 */
#include "HttpRouter.h"

#include "Logging/LogMacros.h"

#include <mutex>

DEFINE_LOG_CATEGORY_STATIC(LogHttpRouter, Log, All);

FHttpRouteHandle FHttpRouter::BindRoute(const FHttpPath& HttpPath, const EHttpServerRequestVerbs& HttpVerbs, const FHttpRequestHandler& Handler)
{
	if (!HttpPath.IsValidPath() || HttpVerbs == EHttpServerRequestVerbs::VERB_NONE)
	{
		UE_LOG(LogHttpRouter, Error, TEXT("BindRoute: invalid path '%s' or no verb"), *HttpPath.GetPath());
		return nullptr;
	}
	std::unique_lock<std::shared_mutex> Lock(Mutex);
	for (const FHttpRouteHandle& Route : Routes)
	{
		// Any overlapping verb flag counts as a clash, so binding GET|POST on a path already bound
		// for POST fails.
		if (Route->Path.Equals(HttpPath.GetPath(), ESearchCase::CaseSensitive) && EnumHasAnyFlags(Route->Verbs, HttpVerbs))
		{
			UE_LOG(LogHttpRouter, Error, TEXT("BindRoute: '%s' is already bound for that verb"), *HttpPath.GetPath());
			return nullptr;
		}
	}
	FHttpRouteHandle Handle = MakeShared<FHttpRouteHandleInternal>(HttpPath.GetPath(), HttpVerbs, Handler);
	Routes.Add(Handle);
	return Handle;
}

void FHttpRouter::UnbindRoute(const FHttpRouteHandle& RouteHandle)
{
	// Takes the lock exclusively: a handler of the route that is running finishes first, and none starts after.
	std::unique_lock<std::shared_mutex> Lock(Mutex);
	Routes.Remove(RouteHandle);
}

bool FHttpRouter::Dispatch(const FHttpServerRequest& Request, const FHttpResultCallback& OnComplete)
{
	std::shared_lock<std::shared_mutex> Lock(Mutex);
	if (!Request.RelativePath.IsValidPath())
	{
		return false;
	}
	for (const FHttpRouteHandle& Route : Routes)
	{
		// Routes are tried in binding order; a handler that returns false passes the request on to
		// later matching routes, and when none accepts it the connection answers 404.
		if (Route->Path.Equals(Request.RelativePath.GetPath(), ESearchCase::CaseSensitive) && EnumHasAnyFlags(Route->Verbs, Request.Verb)
			&& Route->Handler.IsBound() && Route->Handler.Execute(Request, OnComplete))
		{
			return true;
		}
	}
	return false;
}
