#pragma once

#include "CoreMinimal.h"
#include "Misc/Timespan.h"

/**
 * Replaces a file so that a complete version of it is on disk at every moment. The platform's move does not replace
 * an existing file everywhere (and the file manager's replacing move deletes the file before it moves the new one),
 * so the new content is written to a temporary file beside the file first; then the current file is moved to a
 * backup name, the temporary file is moved into its place and the backup is deleted. When the new file cannot take
 * the place, the backup is moved back. Temporary and backup names are unique to each replacement, so that writers
 * in other processes never move or delete each other's files. Only a regular file is ever replaced: a folder (or
 * anything else that is not a regular file) in the file's place is left as it is and the replacement fails. All of
 * it goes through the platform file layer.
 */
struct Z9CORE_API FZ9FileReplace
{
	/** "<Path>.<32 hex digits>.tmp": a temporary file beside Path that no other writer uses. */
	static FString MakeTemporaryName(const FString& Path);

	/** "<Path>.<32 hex digits><Suffix>": a name beside Path that nothing else uses. */
	static FString MakeUniqueName(const FString& Path, const TCHAR* Suffix);

	/**
	 * Moves the complete file TempPath into Path's place, replacing the file there through a backup. When another
	 * writer puts its own file in place meanwhile, the move is tried again. True when TempPath took the place. False
	 * when it could not; TempPath is then deleted, and the previous file is at Path (or, if it could not be moved
	 * back, under its backup name beside Path, where FindBackups finds it). False when something other than a regular
	 * file is at Path; it stays there as it was (a folder is not moved at all).
	 */
	static bool MoveIntoPlace(const FString& TempPath, const FString& Path);

	/**
	 * Backups of Path beside it ("<Path>.<32 hex digits>.bak"), newest first by modification time; backups of the
	 * same time (file times may be whole seconds) in the order of their names.
	 */
	static TArray<FString> FindBackups(const FString& Path);

	/**
	 * Deletes what interrupted replacements left beside Path: its backups, when Path exists (the file in place is
	 * newer than any of them), and its temporary files last written more than ten minutes ago.
	 */
	static void RemoveLeftovers(const FString& Path);

	/**
	 * Deletes the files in Folder named "<name>.<32 hex digits><Suffix>", as MakeTemporaryName names them, that were
	 * last written more than MaxAge ago: what writers that stopped part-way left behind.
	 */
	static void RemoveStaleFiles(const FString& Folder, const TCHAR* Suffix, const FTimespan& MaxAge);
};
