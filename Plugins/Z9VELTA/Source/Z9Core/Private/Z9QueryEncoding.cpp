/*
 * Percent-encodes text for a URL query. The text is converted to UTF-8 once, unreserved bytes are
 * copied as they are, and every other byte becomes "%" followed by two upper-case hex digits.
 */
#include "Z9QueryEncoding.h"

#include "Containers/StringConv.h"

FString Z9QueryEncoding::Encode(const FString& Text)
{
	static const TCHAR HexDigits[] = TEXT("0123456789ABCDEF");
	const FTCHARToUTF8 Utf8(*Text, Text.Len());
	const uint8* Bytes = reinterpret_cast<const uint8*>(Utf8.Get());
	FString Encoded;
	Encoded.Reserve(Utf8.Length());
	for (int32 Index = 0; Index < Utf8.Length(); ++Index)
	{
		const uint8 Byte = Bytes[Index];
		const bool bUnreserved = (Byte >= 'A' && Byte <= 'Z') || (Byte >= 'a' && Byte <= 'z') || (Byte >= '0' && Byte <= '9')
			|| Byte == '-' || Byte == '_' || Byte == '.' || Byte == '~';
		if (bUnreserved)
		{
			Encoded.AppendChar(static_cast<TCHAR>(Byte));
		}
		else
		{
			Encoded.AppendChar(TCHAR('%'));
			// The high nibble comes first, so a space (byte 0x20) becomes "%20".
			Encoded.AppendChar(HexDigits[Byte >> 4]);
			Encoded.AppendChar(HexDigits[Byte & 15]);
		}
	}
	return Encoded;
}
