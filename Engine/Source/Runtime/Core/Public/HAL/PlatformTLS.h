// FPlatformTLS: the current thread's id.
#pragma once

#include "CoreTypes.h"

struct CORE_API FPlatformTLS
{
	// The operating system's id of the calling thread.
	static uint32 GetCurrentThreadId();
};
