#pragma once

#include "CoreMinimal.h"

/** Where the core keeps its shared data: the library file and the download cache, outside any project. */
struct FZ9CorePaths
{
	/** The desktop platform's base folder; "../Z9" appended to it is the shared data folder. */
	static FString GetBaseFolder();

	/** Whether a product identifier may be used as a file name (no "/", "\" or ":", and not "." or ".."). */
	static bool IsUsableProductID(const FString& ProductID);

	/** The product's cache file: base folder, "../Z9/cache/", identifier, ".cache". False when the identifier is unusable. */
	static bool GetCacheFilePath(const FString& ProductID, FString& OutPath);
};

/** Shows a core notification: 5 s, success and failure icons, the notification icon of the subsystem. */
void ShowZ9Notification(const FString& Text);
