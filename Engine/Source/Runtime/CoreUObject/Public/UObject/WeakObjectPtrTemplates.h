// TWeakObjectPtr: a typed weak reference to an object; Get() gives null once the object is destroyed.
#pragma once

#include "CoreTypes.h"

#include <cstddef>
#include <type_traits>

class UObject;
struct FWeakObjectPtr;
template <typename T>
struct TObjectPtr;

template <class T = UObject, class TWeakObjectPtrBase = FWeakObjectPtr>
struct TWeakObjectPtr
{
public:
	using ElementType = T;

	TWeakObjectPtr() = default;
	TWeakObjectPtr(std::nullptr_t) {}
	TWeakObjectPtr(const TWeakObjectPtr&) = default;
	TWeakObjectPtr& operator=(const TWeakObjectPtr&) = default;
	template <typename U>
		requires std::is_convertible_v<U*, T*>
	TWeakObjectPtr(U* Object) : WeakPtr(static_cast<const UObject*>(static_cast<const T*>(Object))) {}
	template <typename U>
		requires std::is_convertible_v<U*, T*>
	TWeakObjectPtr(const TObjectPtr<U>& Object) : TWeakObjectPtr(Object.Get()) {}
	template <typename U>
		requires std::is_convertible_v<U*, T*>
	TWeakObjectPtr(const TWeakObjectPtr<U>& Other) : WeakPtr(Other.GetWeakPtr()) {}

	template <typename U>
		requires std::is_convertible_v<U*, T*>
	TWeakObjectPtr& operator=(U* Object)
	{
		WeakPtr = static_cast<const UObject*>(static_cast<const T*>(Object));
		return *this;
	}
	template <typename U>
		requires std::is_convertible_v<U*, T*>
	TWeakObjectPtr& operator=(const TObjectPtr<U>& Object)
	{
		return *this = Object.Get();
	}
	TWeakObjectPtr& operator=(std::nullptr_t)
	{
		WeakPtr.Reset();
		return *this;
	}

	T* Get(bool bEvenIfPendingKill = false) const { return static_cast<T*>(WeakPtr.Get(bEvenIfPendingKill)); }
	T* GetEvenIfUnreachable() const { return static_cast<T*>(WeakPtr.GetEvenIfUnreachable()); }
	T& operator*() const { return *Get(); }
	T* operator->() const { return Get(); }
	bool IsValid(bool bEvenIfPendingKill = false, bool bThreadsafeTest = false) const { return WeakPtr.IsValid(bEvenIfPendingKill, bThreadsafeTest); }
	explicit operator bool() const { return IsValid(); }
	bool IsStale(bool bIncludingIfPendingKill = true, bool bThreadsafeTest = false) const { return WeakPtr.IsStale(bIncludingIfPendingKill, bThreadsafeTest); }
	bool IsExplicitlyNull() const { return WeakPtr.IsExplicitlyNull(); }
	void Reset() { WeakPtr.Reset(); }
	bool HasSameIndexAndSerialNumber(const TWeakObjectPtr& Other) const { return WeakPtr.HasSameIndexAndSerialNumber(Other.WeakPtr); }
	const FWeakObjectPtr& GetWeakPtr() const { return WeakPtr; }

	template <typename U>
	bool operator==(const TWeakObjectPtr<U>& Other) const { return WeakPtr == Other.GetWeakPtr(); }
	template <typename U>
	bool operator==(const U* Other) const { return static_cast<const void*>(Get(true)) == static_cast<const void*>(Other); }
	bool operator==(std::nullptr_t) const { return !IsValid(); }

	friend uint32 GetTypeHash(const TWeakObjectPtr& Ptr) { return GetTypeHash(Ptr.WeakPtr); }

private:
	TWeakObjectPtrBase WeakPtr;
};

template <class T>
TWeakObjectPtr<T> MakeWeakObjectPtr(T* Object)
{
	return TWeakObjectPtr<T>(Object);
}
