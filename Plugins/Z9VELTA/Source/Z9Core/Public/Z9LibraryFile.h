#pragma once

#include "CoreMinimal.h"
#include "Structures/Z9Downloads.h"

/**
 * The library file "Z9Library.bin": the library's archive stream ("HEAD_Z9LibraryFile", LibraryID, Files,
 * InstalledProducts), each byte combined by exclusive or with the 64-byte library key (byte i with key byte i mod 64).
 */
struct Z9CORE_API FZ9LibraryFile
{
	static const TCHAR* const HeaderText;

	/**
	 * Writes the library to FilePath, replacing the whole file. The bytes go to a temporary file of this save beside
	 * it first, which then takes the file's place through a backup (FZ9FileReplace), so that a complete library is on
	 * disk at every moment, also while another editor saves the same file. False when nothing was replaced (the
	 * folder cannot be written: silently; the write or the move failed: Error "Z9Library File could not be saved.").
	 */
	static bool Save(const FZ9FileRegistry& Registry, const FString& FilePath);

	/**
	 * Fills Registry from FilePath, or from the newest backup beside it that is a whole library while the file itself
	 * is missing or damaged. A damaged file (wrong header, other key, damaged stream) that is not empty is kept beside it
	 * under a name of its own ("<FilePath>.<32 hex digits>.damaged") and never deleted. A missing or unreadable file without a backup,
	 * or a folder in the file's place: false, nothing logged, Registry untouched. A damaged file without a whole
	 * backup: Error "Z9Library File is corrupted.", Registry reset to an empty library, which is saved to FilePath,
	 * and false.
	 */
	static bool Load(FZ9FileRegistry& Registry, const FString& FilePath);

	/** The unscrambled stream of the library. */
	static void WriteStream(const FZ9FileRegistry& Registry, TArray<uint8>& OutBytes);
	/** Reads an unscrambled stream; false on any fault (Registry then holds what was read so far). */
	static bool ReadStream(const TArray<uint8>& Bytes, FZ9FileRegistry& OutRegistry);
	/** Combines the bytes with the library key; applying it twice gives the bytes back. */
	static void Scramble(TArray<uint8>& Bytes);
};
