// FHttpResultCallback: how a route handler hands its response back, at once or later from any thread.
#pragma once

#include "HttpServerResponse.h"
#include "Templates/Function.h"
#include "Templates/UniquePtr.h"

typedef TFunction<void(TUniquePtr<FHttpServerResponse>&& Response)> FHttpResultCallback;
