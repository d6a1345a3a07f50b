// IHttpRouter: binds handlers to a path and verbs on one port.
#pragma once

#include "CoreMinimal.h"
#include "HttpPath.h"
#include "HttpRequestHandler.h"
#include "HttpRouteHandle.h"
#include "HttpServerConstants.h"
#include "Templates/SharedPointer.h"

class IHttpRouter : public TSharedFromThis<IHttpRouter>
{
public:
	virtual ~IHttpRouter() = default;

	// Binds Handler to requests whose path is HttpPath and whose verb is one of HttpVerbs. Returns an empty handle
	// when the path is invalid or already bound for one of the verbs.
	virtual FHttpRouteHandle BindRoute(const FHttpPath& HttpPath, const EHttpServerRequestVerbs& HttpVerbs, const FHttpRequestHandler& Handler) = 0;
	// Removes the route; a handler of it that is running finishes first.
	virtual void UnbindRoute(const FHttpRouteHandle& RouteHandle) = 0;
};
