// FGenericPlatformHttp: URL encoding helpers of the HTTP module.
#pragma once

#include "CoreMinimal.h"

class HTTP_API FGenericPlatformHttp
{
public:
	/** Percent-encodes the UTF-8 bytes of every character outside A-Z, a-z, 0-9 and "-", "_", ".", "~" (a space gives "%20"). */
	static FString UrlEncode(const FString& UnencodedString);
	/** Decodes "%XX" sequences (as UTF-8) and "+" as a space. */
	static FString UrlDecode(const FString& EncodedString);
};
