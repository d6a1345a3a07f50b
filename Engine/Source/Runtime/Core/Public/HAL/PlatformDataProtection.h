// FPlatformDataProtection: the operating system's per-user data protection (what DPAPI's user scope is on Windows).
#pragma once

#include "CoreTypes.h"
#include "Containers/Array.h"

/**
 * Encrypts data so that only the same user on the same machine can read it back. On Linux the key is 32 random
 * bytes in a file of the user's own ($XDG_CONFIG_HOME, else ~/.config, "/Epic/UnrealEngine/UserDataProtection.key",
 * mode 0600, made on first use) and the data is sealed with libsodium's secretbox (XSalsa20-Poly1305): the
 * protected form is "UEDP", a format byte, a 24-byte nonce and the sealed bytes. Data changed in any way, or
 * sealed with another key, does not open.
 */
struct CORE_API FPlatformDataProtection
{
	static bool ProtectForCurrentUser(const TArray<uint8>& Data, TArray<uint8>& OutProtected);
	/** False (OutData emptied) when the data was not protected by this user's key or was changed. */
	static bool UnprotectForCurrentUser(const TArray<uint8>& Protected, TArray<uint8>& OutData);
};
