// Writes zip archives and scrambled ".z9pak" packages from a list of entries, for tests, benchmarks and the demo.
#pragma once

#include "CoreMinimal.h"

struct FZ9PackageEntry
{
	/** Name inside the archive, exactly as stored (may hold "\", "..", a leading "/", ...). */
	FString Name;
	TArray<uint8> Data;
	/** Seconds since the Unix epoch; 0 keeps the writer's default. */
	int64 ModificationTime = 0;
	/** A folder entry (the name should end with "/"). */
	bool bDirectory = false;
	/** Store without compression. */
	bool bStored = false;
	/** Another compression method than deflate, by its zip number (12 bzip2, 14 lzma, 93 zstandard); 0 for none. */
	int32 Method = 0;
	/** Encrypt the entry with this password (AES-256); empty for none. */
	FString Password;

	static FZ9PackageEntry File(const FString& InName, const FString& Text, int64 InModificationTime = 0);
	static FZ9PackageEntry File(const FString& InName, TArray<uint8> InData, int64 InModificationTime = 0);
	static FZ9PackageEntry Directory(const FString& InName);
};

namespace Z9PackageWriter
{
	/** Builds a zip archive in memory. */
	bool WriteZip(const TArray<FZ9PackageEntry>& Entries, TArray<uint8>& OutZip, FString* OutError = nullptr);
	/** Wraps a zip archive into a ".z9pak": "Z9X1", 4 reserved bytes, the zip scrambled with the package key. */
	TArray<uint8> ScrambleToPak(const TArray<uint8>& Zip);
	/** Whether libzip can write entries compressed with the method of that zip number. */
	bool IsMethodSupported(int32 Method);
	/**
	 * Reads entry Index of a zip archive in memory through libzip's own decoding and checks, for comparison.
	 * False when libzip refuses the entry or reports an error while reading it.
	 */
	bool ReadEntryWithLibzip(const TArray<uint8>& Zip, int32 Index, TArray<uint8>& OutData);
	/** Writes Entries as a plain zip or a ".z9pak" file. */
	bool WritePackageFile(const FString& Path, const TArray<FZ9PackageEntry>& Entries, bool bScrambled, FString* OutError = nullptr);
}
