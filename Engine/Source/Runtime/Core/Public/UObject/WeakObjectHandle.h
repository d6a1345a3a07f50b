// FWeakObjectHandle and the hooks through which Core resolves weak references to UObjects.
#pragma once

#include "CoreTypes.h"

class UObject;

// Identifies a UObject by its slot in the object array and the serial number of that slot's occupant.
struct FWeakObjectHandle
{
	int32 ObjectIndex = -1;
	int32 SerialNumber = 0;

	bool operator==(const FWeakObjectHandle& Other) const = default;
};

// Make a handle for an object, and resolve a handle to the object (null once the object is gone). CoreUObject
// installs these at startup; until then handles are empty and resolve to null.
CORE_API extern FWeakObjectHandle (*GMakeWeakObjectHandle)(const UObject*);
CORE_API extern UObject* (*GResolveWeakObjectHandle)(const FWeakObjectHandle&);
