// Fuzzes the package file parser: any bytes must either fail with a message or give contents that the writer
// writes back to text that parses again to the same object table.
#include "UObject/PackageFile.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace
{
	void Require(bool bCondition, const char* What)
	{
		if (!bCondition)
		{
			std::fprintf(stderr, "PackageReaderFuzz: %s\n", What);
			std::abort();
		}
	}
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
	FPackageFileContents Contents;
	FString Error;
	if (!FPackageFile::Parse(Data, static_cast<int64>(Size), Contents, Error))
	{
		Require(!Error.IsEmpty(), "a failed parse gives a message");
		return 0;
	}

	TArray<uint8> Written;
	FPackageFile::Write(Contents, Written);
	FPackageFileContents Again;
	FString AgainError;
	Require(FPackageFile::Parse(Written.GetData(), Written.Num(), Again, AgainError), "written contents parse again");
	Require(Again.Objects.Num() == Contents.Objects.Num(), "same objects");
	for (int32 Index = 0; Index < Contents.Objects.Num(); ++Index)
	{
		Require(Again.Objects[Index].GetRelativePath().Equals(Contents.Objects[Index].GetRelativePath(), ESearchCase::CaseSensitive), "same object paths");
		Require(Again.Objects[Index].Properties.Num() == Contents.Objects[Index].Properties.Num(), "same properties");
	}
	Require(Again.Imports.Num() == Contents.Imports.Num() && Again.MetaData.Num() == Contents.MetaData.Num() && Again.Tags.Num() == Contents.Tags.Num(),
		"same imports, metadata and tags");

	FPackageFileContents Summary;
	Require(FPackageFile::Parse(Data, static_cast<int64>(Size), Summary, Error, true), "the summary reads what the full parse reads");
	Require(Summary.Objects.Num() == Contents.Objects.Num(), "the summary has the same objects");
	return 0;
}
