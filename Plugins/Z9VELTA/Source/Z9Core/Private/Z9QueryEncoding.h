#pragma once

#include "CoreMinimal.h"

namespace Z9QueryEncoding
{
	/**
	 * Percent-encodes text as a URL query component: the text's UTF-8 bytes, every one outside the unreserved set
	 * ("A"-"Z", "a"-"z", "0"-"9", "-", "_", ".", "~") as "%" and two upper-case hex digits. Unlike the engine's
	 * FGenericPlatformHttp::UrlEncode, which converts one UTF-16 unit at a time and so sends "%3F%3F" for a character
	 * above U+FFFF, the whole text is converted at once.
	 */
	FString Encode(const FString& Text);
}
