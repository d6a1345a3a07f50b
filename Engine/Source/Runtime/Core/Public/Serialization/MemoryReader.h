// FMemoryReader: an archive that reads from a byte array; reading past the end is an error.
#pragma once

#include "CoreTypes.h"
#include "Containers/Array.h"
#include "HAL/UnrealMemory.h"
#include "Serialization/MemoryArchive.h"

class FMemoryReader : public FMemoryArchive
{
public:
	explicit FMemoryReader(const TArray<uint8>& InBytes, bool bIsPersistent = false)
		: Bytes(InBytes)
	{
		SetIsLoading(true);
		SetIsPersistent(bIsPersistent);
	}

	/** Reads Num bytes; past the end, nothing is read, the destination is zeroed and the archive is in error. */
	virtual void Serialize(void* Data, int64 Num) override
	{
		if (Num <= 0 || IsError())
		{
			if (Num > 0)
			{
				FMemory::Memzero(Data, static_cast<SIZE_T>(Num));
			}
			return;
		}
		if (Offset < 0 || Offset + Num > Bytes.Num())
		{
			FMemory::Memzero(Data, static_cast<SIZE_T>(Num));
			SetError();
			return;
		}
		FMemory::Memcpy(Data, Bytes.GetData() + Offset, static_cast<SIZE_T>(Num));
		Offset += Num;
	}

	virtual int64 TotalSize() override { return Bytes.Num(); }
	virtual FString GetArchiveName() const override { return TEXT("FMemoryReader"); }

private:
	const TArray<uint8>& Bytes;
};
