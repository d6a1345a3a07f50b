// FGCObject: a non-UObject that keeps objects alive by reporting them to the garbage collector.
#pragma once

#include "CoreMinimal.h"
#include "UObject/UObjectGlobals.h"

class COREUOBJECT_API FGCObject
{
public:
	FGCObject();
	FGCObject(const FGCObject& Other);
	FGCObject& operator=(const FGCObject&) { return *this; }
	virtual ~FGCObject();

	/** Reports every object this keeps alive: Collector.AddReferencedObject(Member). */
	virtual void AddReferencedObjects(FReferenceCollector& Collector) = 0;
	/** A name for diagnostics. */
	virtual FString GetReferencerName() const = 0;
	virtual bool GetReferencerPropertyName(UObject* Object, FString& OutPropertyName) const { return false; }
};
