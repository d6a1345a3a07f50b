#pragma once

#include "CoreMinimal.h"

/** Helpers of the web-service client's cookie jar: Set-Cookie values and the jar's protected stored form. */
struct FZ9CookieJar
{
	/** The key of the one entry that holds a protected jar in the configuration. "@" cannot start a cookie name. */
	static const TCHAR* const ProtectedEntryKey;

	/**
	 * The cookies of one Set-Cookie header value. The HTTP module joins repeated headers with ", ", so a value may
	 * hold several cookies; it is split only at a comma followed by "name=" (or a bare name, which is malformed) that
	 * is not a cookie attribute, so the comma inside an "Expires=Wed, 21 Oct 2026 ..." date stays.
	 */
	static TArray<FString> SplitSetCookieValue(const FString& HeaderValue);

	/** The jar sealed with the operating system's per-user data protection, as configuration text. */
	static bool Protect(const TMap<FString, FString>& Jar, FString& OutText);
	/** Opens text made by Protect; false when it is not such text or was made by another user or machine. */
	static bool Unprotect(const FString& Text, TMap<FString, FString>& OutJar);
	/** Whether a jar read from the configuration is the protected form (one entry under ProtectedEntryKey). */
	static bool IsProtectedForm(const TMap<FString, FString>& StoredJar);
};
