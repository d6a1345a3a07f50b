// Small template helpers: MoveTemp, CopyTemp, Forward, Swap, TGuardValue.
#pragma once

#include "CoreTypes.h"
#include <type_traits>
#include <utility>

template <typename T>
FORCEINLINE std::remove_reference_t<T>&& MoveTemp(T&& Value) { return static_cast<std::remove_reference_t<T>&&>(Value); }

template <typename T>
FORCEINLINE T CopyTemp(const T& Value) { return Value; }

template <typename T>
FORCEINLINE T&& Forward(std::remove_reference_t<T>& Value) { return static_cast<T&&>(Value); }

template <typename T>
FORCEINLINE void Swap(T& A, T& B) { std::swap(A, B); }

template <typename T>
FORCEINLINE T&& MoveTempIfPossible(T&& Value) { return static_cast<T&&>(Value); }

// Sets a variable for the lifetime of the guard and restores the old value afterwards.
template <typename T>
struct TGuardValue
{
	TGuardValue(T& InRef, const T& NewValue) : Ref(InRef), Old(InRef) { Ref = NewValue; }
	~TGuardValue() { Ref = Old; }
	TGuardValue(const TGuardValue&) = delete;
	TGuardValue& operator=(const TGuardValue&) = delete;
private:
	T& Ref;
	T Old;
};
