// FRWScopeLock, FReadScopeLock and FWriteScopeLock over an FRWLock.
#pragma once

#include "HAL/CriticalSection.h"
