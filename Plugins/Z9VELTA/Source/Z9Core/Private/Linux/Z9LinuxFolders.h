// Owner-only folders and error texts for the core module's Linux code.
#pragma once

#include "CoreMinimal.h"

namespace Z9LinuxFolders
{
	/** The C library's text for an errno value, followed by the number: "No such file or directory (errno 2)". */
	FString ErrorText(int Error);

	/**
	 * Makes Folder and any missing parent; each folder made here is the user's only (mode 0700), folders that exist are
	 * left as they are. False, with the errno value in OutError, when one of them cannot be made.
	 */
	bool MakeOwnerOnlyFolders(const FString& Folder, int& OutError);
}
