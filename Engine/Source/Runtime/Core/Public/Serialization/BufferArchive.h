// FBufferArchive: a memory writer that owns its bytes (it is the byte array it writes).
#pragma once

#include "CoreTypes.h"
#include "Serialization/MemoryWriter.h"

class FBufferArchive : public FMemoryWriter, public TArray<uint8>
{
public:
	FBufferArchive(bool bIsPersistent = false)
		: FMemoryWriter(static_cast<TArray<uint8>&>(*this), bIsPersistent)
	{
	}

	FBufferArchive(const FBufferArchive&) = delete;
	FBufferArchive& operator=(const FBufferArchive&) = delete;

	virtual FString GetArchiveName() const override { return TEXT("FBufferArchive"); }
};
