// FGenericPlatformHttp: URL encoding helpers of the HTTP module.
#pragma once

#include "CoreMinimal.h"

struct HTTP_API FGenericPlatformHttp
{
	/** Percent-encodes the UTF-8 bytes of every character outside A-Z a-z 0-9 "-" "_" "." "~". */
	static FString UrlEncode(const FString& UnencodedString);
	/** Decodes %XX sequences (as UTF-8) and "+" as a space. */
	static FString UrlDecode(const FString& EncodedString);
};
