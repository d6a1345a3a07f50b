#pragma once

#include "CoreMinimal.h"
#include "HAL/CriticalSection.h"

struct zip;

/** Information on one archive entry. */
struct FZ9ZipEntryInfo
{
	/** Entry name as stored, decoded from UTF-8; empty when the stored name is not valid UTF-8. */
	FString Name;
	/** False when the stored name is not valid UTF-8 (the engine's conversion would make another name of it). */
	bool bNameIsUtf8 = true;
	int64 UncompressedSize = 0;
	/** Modification time as seconds since the Unix epoch; 0 when the archive holds none. */
	int64 ModificationTime = 0;
};

/**
 * A read-only zip archive opened from memory or from a file (the engine's third-party libzip underneath). Once open,
 * its entries may be read and extracted from several threads at once.
 */
class FZ9ZipReader
{
public:
	FZ9ZipReader() = default;
	~FZ9ZipReader();
	FZ9ZipReader(const FZ9ZipReader&) = delete;
	FZ9ZipReader& operator=(const FZ9ZipReader&) = delete;

	/** Opens an archive held in memory; the memory must outlive the reader. Fails on empty or non-zip data. */
	bool OpenMemory(const uint8* Data, int64 Size);
	/** Opens an archive file; the path goes to libzip as UTF-8, so every character of it is kept. */
	bool OpenFile(const FString& Path);
	void Close();

	int32 GetNumEntries() const;
	bool GetEntryInfo(int32 Index, FZ9ZipEntryInfo& OutInfo) const;
	/**
	 * Writes an entry to DestinationPath as an ordinary overwrite would (a read-only file or a folder of that name is
	 * refused, a new file takes the process's default mode), verifying its CRC-32 and giving the file the entry's
	 * modification time. The data goes to a temporary file beside the destination first, so a failed or corrupt
	 * entry leaves an existing destination as it was.
	 *
	 * libzip is entered under the reader's lock only, to read the entry's stored bytes a piece at a time; deflated
	 * and stored entries are inflated, checked and written outside the lock, so calls for different entries run in
	 * parallel. Entries of other methods are decoded by libzip, under the lock.
	 */
	bool ExtractToFile(int32 Index, const FString& DestinationPath) const;

	/**
	 * Deletes temporary files of ours that an interrupted extraction left in Folder (not its sub-folders).
	 * Returns the number deleted.
	 */
	static int32 RemoveStaleTemporaryFiles(const FString& Folder);

	/** Whether a file name (without folder) is one of our temporary files. */
	static bool IsTemporaryFileName(const FString& FileName);

private:
	zip* Archive = nullptr;
	/** One libzip archive, and the entries opened from it, must not be used by two threads at once. */
	mutable FCriticalSection ArchiveLock;
};
