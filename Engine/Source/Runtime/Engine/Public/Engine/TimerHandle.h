// FTimerHandle: names one timer of a timer manager.
#pragma once

#include "CoreTypes.h"
#include "Templates/TypeHash.h"

class FString;

struct ENGINE_API FTimerHandle
{
	FTimerHandle() = default;

	bool IsValid() const { return Handle != 0; }
	void Invalidate() { Handle = 0; }
	bool operator==(const FTimerHandle& Other) const { return Handle == Other.Handle; }
	bool operator!=(const FTimerHandle& Other) const { return Handle != Other.Handle; }
	FString ToString() const;
	friend uint32 GetTypeHash(const FTimerHandle& InHandle) { return GetTypeHash(InHandle.Handle); }

private:
	friend class FTimerManager;
	uint64 Handle = 0;
};
