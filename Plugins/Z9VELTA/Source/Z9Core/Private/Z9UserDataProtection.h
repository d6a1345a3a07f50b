#pragma once

#include "CoreMinimal.h"

/**
 * The current user's protection of data at rest, from the platform folders of this module: the data protection API
 * in user scope on Windows (Private/Windows), authenticated encryption with a key of the user's own on Linux
 * (Private/Linux). Only the same user (on Linux: holding the same key file) can open what Protect made.
 */
struct FZ9UserDataProtection
{
	/** Seals Data for the current user. False, with OutProtected empty, when the protection is not available. */
	static bool Protect(const TArray<uint8>& Data, TArray<uint8>& OutProtected);

	/** Opens what Protect made. False, with OutData empty, when Protected was changed, cut short or sealed for another user. */
	static bool Unprotect(const TArray<uint8>& Protected, TArray<uint8>& OutData);
};
