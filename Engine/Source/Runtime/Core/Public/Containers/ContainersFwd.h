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
class FDefaultAllocator64 {};
class FDefaultSetAllocator {};
template <uint32 N> class TInlineAllocator {};

/** An array whose size type is 64-bit in the engine (the stand-in's arrays all count with int32). */
template <typename T> using TArray64 = TArray<T, FDefaultAllocator64>;
