// FHttpRequestHandler: a route handler; returns true when it handled the request (and will call OnComplete once).
#pragma once

#include "Delegates/Delegate.h"
#include "HttpResultCallback.h"

struct FHttpServerRequest;

DECLARE_DELEGATE_RetVal_TwoParams(bool, FHttpRequestHandler, const FHttpServerRequest& /*Request*/, const FHttpResultCallback& /*OnComplete*/);
