#pragma once

#include "CoreMinimal.h"

/**
 * Where the core keeps its shared data: the library file and the download cache, outside any project, the same for
 * every project and session of the user. Windows (and any platform whose temporary folder is the user's own): the
 * desktop platform's user temporary folder followed by "../Z9". Linux (Private/Linux): a private folder under the
 * engine's user settings folder, because the temporary folder there ($TMPDIR or /var/tmp) belongs to no user.
 */
struct FZ9CorePaths
{
	/** The shared data folder, without a trailing slash. */
	static FString GetSharedDataFolder();

	/** Creates the shared data folder (on Linux owner-only, with missing parents). True when it may be used afterwards. */
	static bool CreateSharedDataFolder();

	/**
	 * Whether the shared data folder may be used. On Linux a missing folder is created owner-only, and a folder that
	 * is a link or not a folder, that another user owns or that others may change is refused with an Error naming it.
	 */
	static bool CheckSharedDataFolder();

	/** The shared data folder, "/" and Relative. False, with OutPath empty, when the folder may not be used. */
	static bool GetSharedDataPath(const FString& Relative, FString& OutPath);

	/** The library file, "Z9Library.bin" in the shared data folder. False when the folder may not be used. */
	static bool GetLibraryFilePath(FString& OutPath);

	/** Whether a product identifier may be used as a file name (no "/", "\" or ":", and not "." or ".."). */
	static bool IsUsableProductID(const FString& ProductID);

	/**
	 * The product's cache file: the shared data folder, "/cache/", identifier, ".cache". False when the identifier is
	 * unusable or the folder may not be used.
	 */
	static bool GetCacheFilePath(const FString& ProductID, FString& OutPath);
};

/** Shows a core notification: 5 s, success and failure icons, the notification icon of the subsystem. */
void ShowZ9Notification(const FString& Text);
