// HTTP versions a request may name and a response is written with.
#pragma once

#include "CoreMinimal.h"

namespace HttpVersion
{
	enum class EHttpServerHttpVersion : uint8
	{
		HTTP_VERSION_UNKNOWN,
		HTTP_VERSION_1_0,
		HTTP_VERSION_1_1
	};

	// Exactly "HTTP/1.0", "HTTP/1.1" or "Unknown"; false for any other text.
	inline bool FromString(const FString& Text, EHttpServerHttpVersion& OutVersion)
	{
		if (Text.Equals(TEXT("HTTP/1.1"), ESearchCase::CaseSensitive))
		{
			OutVersion = EHttpServerHttpVersion::HTTP_VERSION_1_1;
			return true;
		}
		if (Text.Equals(TEXT("HTTP/1.0"), ESearchCase::CaseSensitive))
		{
			OutVersion = EHttpServerHttpVersion::HTTP_VERSION_1_0;
			return true;
		}
		if (Text.Equals(TEXT("Unknown"), ESearchCase::CaseSensitive))
		{
			OutVersion = EHttpServerHttpVersion::HTTP_VERSION_UNKNOWN;
			return true;
		}
		return false;
	}

	inline FString ToString(EHttpServerHttpVersion Version)
	{
		switch (Version)
		{
		case EHttpServerHttpVersion::HTTP_VERSION_1_0: return TEXT("HTTP/1.0");
		case EHttpServerHttpVersion::HTTP_VERSION_1_1: return TEXT("HTTP/1.1");
		default: return TEXT("Unknown");
		}
	}
}
