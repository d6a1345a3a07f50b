// FBase64: base64 encoding and strict decoding with the standard or URL-safe alphabet.
#pragma once

#include "CoreTypes.h"
#include "Containers/Array.h"
#include "Containers/UnrealString.h"

enum class EBase64Mode : uint8
{
	// "+" and "/" with "=" padding.
	Standard,
	// "-" and "_" with "=" padding; decoding also accepts text without the padding.
	UrlSafe,
};

struct CORE_API FBase64
{
	// Encodes the UTF-8 bytes of the text.
	static FString Encode(const FString& Source, EBase64Mode Mode = EBase64Mode::Standard);
	static FString Encode(const TArray<uint8>& Source, EBase64Mode Mode = EBase64Mode::Standard);
	static FString Encode(const uint8* Source, uint32 Length, EBase64Mode Mode = EBase64Mode::Standard);

	// Decodes into UTF-8 text; false when the input is not base64 of the mode's alphabet.
	static bool Decode(const FString& Source, FString& OutDest, EBase64Mode Mode = EBase64Mode::Standard);
	// Decodes into bytes; false (and OutDest emptied) when the input is not base64 of the mode's alphabet.
	static bool Decode(const FString& Source, TArray<uint8>& OutDest, EBase64Mode Mode = EBase64Mode::Standard);
	// Decodes Length characters into Dest, which must hold GetDecodedDataSize bytes.
	static bool Decode(const TCHAR* Source, uint32 Length, uint8* Dest, EBase64Mode Mode = EBase64Mode::Standard);
	static bool Decode(const ANSICHAR* Source, uint32 Length, uint8* Dest, EBase64Mode Mode = EBase64Mode::Standard);

	// Bytes that the text decodes to, counting padding (and missing padding) correctly.
	static uint32 GetDecodedDataSize(const FString& Source);
	static uint32 GetDecodedDataSize(const TCHAR* Source, uint32 Length);
	static uint32 GetDecodedDataSize(const ANSICHAR* Source, uint32 Length);
	// Characters needed to encode NumBytes, padding included.
	static uint32 GetEncodedDataSize(uint32 NumBytes) { return ((NumBytes + 2) / 3) * 4; }
};
