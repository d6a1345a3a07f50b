// Forward declarations of the shared pointer family and ESPMode.
#pragma once

#include "HAL/Platform.h"

// Whether a shared pointer's reference counts may be touched from several threads at once.
enum class ESPMode : uint8
{
	NotThreadSafe = 0,
	ThreadSafe = 1
};

template <class ObjectType, ESPMode InMode = ESPMode::ThreadSafe> class TSharedRef;
template <class ObjectType, ESPMode InMode = ESPMode::ThreadSafe> class TSharedPtr;
template <class ObjectType, ESPMode InMode = ESPMode::ThreadSafe> class TWeakPtr;
template <class ObjectType, ESPMode InMode = ESPMode::ThreadSafe> class TSharedFromThis;
