// Fuzzes the library file reader: any bytes (as a stream, and as a scrambled file's content) must be refused or read;
// what was read must write back to a stream that reads again to the same library and writes identically.
#include "CoreMinimal.h"
#include "Z9LibraryFile.h"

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
			std::fprintf(stderr, "LibraryFileFuzz: %s\n", What);
			std::abort();
		}
	}

	void ReadAndCheck(const TArray<uint8>& Bytes)
	{
		FZ9FileRegistry Library;
		if (!FZ9LibraryFile::ReadStream(Bytes, Library))
		{
			return;
		}
		TArray<uint8> Written;
		FZ9LibraryFile::WriteStream(Library, Written);
		FZ9FileRegistry Reread;
		Require(FZ9LibraryFile::ReadStream(Written, Reread), "a written library does not read back");
		Require(Reread.ToJsonString(false).Equals(Library.ToJsonString(false), ESearchCase::CaseSensitive), "a written library reads back differently");
		TArray<uint8> WrittenAgain;
		FZ9LibraryFile::WriteStream(Reread, WrittenAgain);
		Require(WrittenAgain == Written, "writing a re-read library is not byte-identical");
	}
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
	TArray<uint8> Bytes;
	Bytes.Append(Data, static_cast<int32>(Size));
	ReadAndCheck(Bytes);
	FZ9LibraryFile::Scramble(Bytes);
	ReadAndCheck(Bytes);
	return 0;
}
