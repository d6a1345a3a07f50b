// UObjectBase: the low-level part of every object (class, name, outer, flags, slot in the global object array).
#pragma once

#include "CoreTypes.h"
#include "UObject/NameTypes.h"
#include "UObject/ObjectMacros.h"

class UObject;
class UClass;
class UPackage;

namespace UE::CoreUObject::Private
{
	struct FObjectBaseAccess;
}

class COREUOBJECT_API UObjectBase
{
	friend struct UE::CoreUObject::Private::FObjectBaseAccess;

protected:
	// Objects are made by NewObject, which prepares their class, name, outer and flags; constructing an object any
	// other way is a fatal error.
	UObjectBase();

public:
	virtual ~UObjectBase();

	UObjectBase(const UObjectBase&) = delete;
	UObjectBase& operator=(const UObjectBase&) = delete;

	FORCEINLINE UClass* GetClass() const { return ClassPrivate; }
	FORCEINLINE UObject* GetOuter() const { return OuterPrivate; }
	FORCEINLINE FName GetFName() const { return NamePrivate; }
	FORCEINLINE EObjectFlags GetFlags() const { return ObjectFlags; }
	// The object's slot in the global object array.
	FORCEINLINE uint32 GetUniqueID() const { return static_cast<uint32>(InternalIndex); }

	/** True when this points at a live object registered in the object array. */
	bool IsValidLowLevel() const;
	bool IsValidLowLevelFast(bool bRecursive = true) const;

private:
	EObjectFlags ObjectFlags = RF_NoFlags;
	int32 InternalIndex = -1;
	UClass* ClassPrivate = nullptr;
	FName NamePrivate;
	UObject* OuterPrivate = nullptr;
};
