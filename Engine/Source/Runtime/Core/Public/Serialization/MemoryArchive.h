// FMemoryArchive: an archive over bytes in memory, with a position.
#pragma once

#include "CoreTypes.h"
#include "Serialization/Archive.h"

class FMemoryArchive : public FArchive
{
public:
	virtual int64 Tell() override { return Offset; }
	virtual void Seek(int64 InPos) override { Offset = InPos; }
	virtual FString GetArchiveName() const override { return TEXT("FMemoryArchive"); }

protected:
	FMemoryArchive() = default;

	int64 Offset = 0;
};
