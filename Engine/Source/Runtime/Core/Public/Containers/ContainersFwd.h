// Forward declarations of the engine's containers and string types.
#pragma once

#include "CoreTypes.h"

template <typename T, typename Allocator> class TArray;
template <typename ElementType, typename KeyFuncs, typename Allocator> class TSet;
template <typename KeyType, typename ValueType, typename SetAllocator, typename KeyFuncs> class TMap;
class FString;
class FName;
class FText;

class FDefaultAllocator {};
class FDefaultSetAllocator {};
template <uint32 N> class TInlineAllocator {};
