// FHttpRouter: the routes of one listener; handlers run on the thread of the connection that read the request.
#pragma once

#include "CoreMinimal.h"
#include "HttpResultCallback.h"
#include "HttpServerRequest.h"
#include "IHttpRouter.h"

#include <shared_mutex>

class FHttpRouter : public IHttpRouter
{
public:
	virtual FHttpRouteHandle BindRoute(const FHttpPath& HttpPath, const EHttpServerRequestVerbs& HttpVerbs, const FHttpRequestHandler& Handler) override;
	virtual void UnbindRoute(const FHttpRouteHandle& RouteHandle) override;

	// Offers the request to the route of its exact path and verb; true when that route's handler took it.
	bool Dispatch(const FHttpServerRequest& Request, const FHttpResultCallback& OnComplete);

private:
	std::shared_mutex Mutex;
	TArray<FHttpRouteHandle> Routes;
};
