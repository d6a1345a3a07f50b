// FMemoryWriter: an archive that writes into a byte array.
#pragma once

#include "CoreTypes.h"
#include "Containers/Array.h"
#include "HAL/UnrealMemory.h"
#include "Math/NumericLimits.h"
#include "Serialization/MemoryArchive.h"

class FMemoryWriter : public FMemoryArchive
{
public:
	/** Writes into InBytes from its start (or, with bSetOffset, from its end). */
	FMemoryWriter(TArray<uint8>& InBytes, bool bIsPersistent = false, bool bSetOffset = false)
		: Bytes(InBytes)
	{
		SetIsSaving(true);
		SetIsPersistent(bIsPersistent);
		if (bSetOffset)
		{
			Offset = InBytes.Num();
		}
	}

	virtual void Serialize(void* Data, int64 Num) override
	{
		if (Num <= 0)
		{
			return;
		}
		const int64 End = Offset + Num;
		if (End > MAX_int32)
		{
			SetError();
			return;
		}
		if (End > Bytes.Num())
		{
			Bytes.AddUninitialized(static_cast<int32>(End - Bytes.Num()));
		}
		FMemory::Memcpy(Bytes.GetData() + Offset, Data, static_cast<SIZE_T>(Num));
		Offset = End;
	}

	virtual int64 TotalSize() override { return Bytes.Num(); }
	virtual FString GetArchiveName() const override { return TEXT("FMemoryWriter"); }

protected:
	TArray<uint8>& Bytes;
};
