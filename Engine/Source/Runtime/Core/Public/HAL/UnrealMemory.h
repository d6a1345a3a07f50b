// FMemory: raw memory helpers (copy, move, compare, fill, allocation).
#pragma once

#include "CoreTypes.h"

#include <cstdlib>
#include <cstring>

struct FMemory
{
	static FORCEINLINE void* Memcpy(void* Dest, const void* Src, SIZE_T Count) { return Count ? std::memcpy(Dest, Src, Count) : Dest; }
	static FORCEINLINE void* Memmove(void* Dest, const void* Src, SIZE_T Count) { return Count ? std::memmove(Dest, Src, Count) : Dest; }
	static FORCEINLINE int32 Memcmp(const void* A, const void* B, SIZE_T Count) { return Count ? std::memcmp(A, B, Count) : 0; }
	static FORCEINLINE void* Memset(void* Dest, uint8 Value, SIZE_T Count) { return Count ? std::memset(Dest, Value, Count) : Dest; }
	static FORCEINLINE void* Memzero(void* Dest, SIZE_T Count) { return Memset(Dest, 0, Count); }
	template <typename T>
	static FORCEINLINE void Memzero(T& Value) { Memzero(&Value, sizeof(T)); }
	static FORCEINLINE void* Malloc(SIZE_T Count, uint32 = 0) { return std::malloc(Count ? Count : 1); }
	static FORCEINLINE void* Realloc(void* Ptr, SIZE_T Count, uint32 = 0) { return std::realloc(Ptr, Count ? Count : 1); }
	static FORCEINLINE void Free(void* Ptr) { std::free(Ptr); }
};
