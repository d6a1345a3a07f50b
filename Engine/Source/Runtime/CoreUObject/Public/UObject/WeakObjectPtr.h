// FWeakObjectPtr: a weak reference to an object by its object array slot and serial number.
#pragma once

#include "CoreTypes.h"
#include "Templates/TypeHash.h"
#include "UObject/WeakObjectHandle.h"

#include <cstddef>

class UObject;

struct COREUOBJECT_API FWeakObjectPtr
{
public:
	FWeakObjectPtr() = default;
	FWeakObjectPtr(std::nullptr_t) {}
	FWeakObjectPtr(const UObject* Object) { (*this) = Object; }

	FWeakObjectPtr& operator=(const UObject* Object);
	FWeakObjectPtr& operator=(std::nullptr_t) { Reset(); return *this; }

	/** The object, or null once it is destroyed (or marked as garbage, unless bEvenIfPendingKill). */
	UObject* Get(bool bEvenIfPendingKill = false) const;
	UObject* GetEvenIfUnreachable() const;
	bool IsValid(bool bEvenIfPendingKill = false, bool bThreadsafeTest = false) const { return Get(bEvenIfPendingKill) != nullptr; }
	/** True when it pointed at an object that is gone. */
	bool IsStale(bool bIncludingIfPendingKill = true, bool bThreadsafeTest = false) const;
	bool IsExplicitlyNull() const { return ObjectIndex == -1; }
	void Reset() { ObjectIndex = -1; ObjectSerialNumber = 0; }

	bool HasSameIndexAndSerialNumber(const FWeakObjectPtr& Other) const { return ObjectIndex == Other.ObjectIndex && ObjectSerialNumber == Other.ObjectSerialNumber; }
	bool operator==(const FWeakObjectPtr& Other) const;
	bool operator!=(const FWeakObjectPtr& Other) const { return !(*this == Other); }

	int32 GetObjectIndex() const { return ObjectIndex; }
	int32 GetSerialNumber() const { return ObjectSerialNumber; }
	friend uint32 GetTypeHash(const FWeakObjectPtr& Ptr) { return GetTypeHash(Ptr.ObjectIndex) ^ GetTypeHash(Ptr.ObjectSerialNumber); }

private:
	int32 ObjectIndex = -1;
	int32 ObjectSerialNumber = 0;
};
