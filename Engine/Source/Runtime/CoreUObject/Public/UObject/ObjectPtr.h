// TObjectPtr: the engine's wrapper for object pointers in UPROPERTY members; it holds a plain pointer.
#pragma once

#include "CoreTypes.h"
#include "Templates/TypeHash.h"

#include <cstddef>
#include <type_traits>

class UObject;

template <typename T>
struct TObjectPtr
{
public:
	using ElementType = T;

	TObjectPtr() = default;
	TObjectPtr(std::nullptr_t) {}
	TObjectPtr(const TObjectPtr&) = default;
	TObjectPtr& operator=(const TObjectPtr&) = default;
	TObjectPtr(T* InObject) : Ptr(InObject) {}
	template <typename U>
		requires std::is_convertible_v<U*, T*>
	TObjectPtr(U* InObject) : Ptr(InObject) {}
	template <typename U>
		requires std::is_convertible_v<U*, T*>
	TObjectPtr(const TObjectPtr<U>& Other) : Ptr(Other.Get()) {}

	TObjectPtr& operator=(std::nullptr_t) { Ptr = nullptr; return *this; }
	TObjectPtr& operator=(T* InObject) { Ptr = InObject; return *this; }
	template <typename U>
		requires std::is_convertible_v<U*, T*>
	TObjectPtr& operator=(U* InObject) { Ptr = InObject; return *this; }
	template <typename U>
		requires std::is_convertible_v<U*, T*>
	TObjectPtr& operator=(const TObjectPtr<U>& Other) { Ptr = Other.Get(); return *this; }

	FORCEINLINE T* Get() const { return Ptr; }
	FORCEINLINE operator T*() const { return Ptr; }
	template <typename U>
		requires(std::is_convertible_v<T*, U*> && !std::is_same_v<std::remove_cv_t<U>, std::remove_cv_t<T>>)
	explicit operator U*() const { return Ptr; }
	FORCEINLINE T* operator->() const { return Ptr; }
	FORCEINLINE T& operator*() const { return *Ptr; }
	FORCEINLINE explicit operator bool() const { return Ptr != nullptr; }
	FORCEINLINE bool operator!() const { return Ptr == nullptr; }

	bool IsNull() const { return Ptr == nullptr; }
	bool IsResolved() const { return true; }

	template <typename U>
	bool operator==(const TObjectPtr<U>& Other) const { return static_cast<const void*>(Ptr) == static_cast<const void*>(Other.Get()); }
	template <typename U>
	bool operator==(U* Other) const { return static_cast<const void*>(Ptr) == static_cast<const void*>(Other); }
	bool operator==(std::nullptr_t) const { return Ptr == nullptr; }

	friend uint32 GetTypeHash(const TObjectPtr& Object) { return GetTypeHash(static_cast<const void*>(Object.Ptr)); }

private:
	T* Ptr = nullptr;
};

template <typename T>
FORCEINLINE T* ToRawPtr(const TObjectPtr<T>& Ptr)
{
	return Ptr.Get();
}

template <typename T>
FORCEINLINE T* ToRawPtr(T* Ptr)
{
	return Ptr;
}

template <typename T>
FORCEINLINE TObjectPtr<T> MakeObjectPtrUnsafe(UObject* Obj)
{
	return TObjectPtr<T>(static_cast<T*>(Obj));
}
