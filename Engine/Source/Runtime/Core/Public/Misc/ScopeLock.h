// FScopeLock: holds an FCriticalSection for the lifetime of a scope.
#pragma once

#include "HAL/CriticalSection.h"
