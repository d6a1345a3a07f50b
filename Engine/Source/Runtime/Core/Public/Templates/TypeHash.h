// GetTypeHash for built-in types and HashCombine, used by TSet and TMap.
#pragma once

#include "CoreTypes.h"
#include <type_traits>
#include <functional>

FORCEINLINE uint32 HashCombine(uint32 A, uint32 C)
{
	uint32 B = 0x9e3779b9;
	A += B;
	A -= B; A -= C; A ^= (C >> 13);
	B -= C; B -= A; B ^= (A << 8);
	C -= A; C -= B; C ^= (B >> 13);
	A -= B; A -= C; A ^= (C >> 12);
	B -= C; B -= A; B ^= (A << 16);
	C -= A; C -= B; C ^= (B >> 5);
	A -= B; A -= C; A ^= (C >> 3);
	B -= C; B -= A; B ^= (A << 10);
	C -= A; C -= B; C ^= (B >> 15);
	return C;
}

FORCEINLINE uint32 HashCombineFast(uint32 A, uint32 B)
{
	return A ^ (B + 0x9e3779b9 + (A << 6) + (A >> 2));
}

template <typename T>
	requires(std::is_arithmetic_v<T> || std::is_enum_v<T>)
FORCEINLINE uint32 GetTypeHash(T Value)
{
	if constexpr (std::is_enum_v<T>)
	{
		return GetTypeHash(static_cast<std::underlying_type_t<T>>(Value));
	}
	else if constexpr (sizeof(T) <= 4 && std::is_integral_v<T>)
	{
		return static_cast<uint32>(Value);
	}
	else
	{
		const size_t H = std::hash<T>{}(Value);
		return static_cast<uint32>(H) ^ static_cast<uint32>(static_cast<uint64>(H) >> 32);
	}
}

template <typename T>
FORCEINLINE uint32 GetTypeHash(T* Pointer)
{
	const UPTRINT P = reinterpret_cast<UPTRINT>(Pointer);
	return static_cast<uint32>(P >> 4) ^ static_cast<uint32>(static_cast<uint64>(P) >> 32);
}
