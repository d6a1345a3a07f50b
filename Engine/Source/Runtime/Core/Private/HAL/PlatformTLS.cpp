// Linux implementation of FPlatformTLS: thread ids from gettid.
#include "HAL/PlatformTLS.h"
#include <sys/syscall.h>
#include <unistd.h>

uint32 FPlatformTLS::GetCurrentThreadId()
{
	thread_local const uint32 ThreadId = static_cast<uint32>(::syscall(SYS_gettid));
	return ThreadId;
}
