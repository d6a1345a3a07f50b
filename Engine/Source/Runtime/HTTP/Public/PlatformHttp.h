// FPlatformHttp: the platform's HTTP helpers (the generic ones on Linux).
#pragma once

#include "GenericPlatform/GenericPlatformHttp.h"

typedef FGenericPlatformHttp FPlatformHttp;
