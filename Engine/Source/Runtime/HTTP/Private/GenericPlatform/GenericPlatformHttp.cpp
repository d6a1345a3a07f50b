// URL percent-encoding of UTF-8 text.
#include "GenericPlatform/GenericPlatformHttp.h"

#include "Containers/StringConv.h"

#include <string>

// Converts the whole string to UTF-8 first, then percent-encodes byte by byte, so "a b" becomes
// "a%20b" and "é" (bytes C3 A9) becomes "%C3%A9".
FString FGenericPlatformHttp::UrlEncode(const FString& UnencodedString)
{
	static const char* const Hex = "0123456789ABCDEF";
	const FTCHARToUTF8 Utf8(*UnencodedString);
	std::string Encoded;
	for (int32 Index = 0; Index < Utf8.Length(); ++Index)
	{
		// Read as unsigned so bytes of 0x80 and above give nibbles 8 to 15 rather than negative
		// indexes into Hex.
		const unsigned char Byte = static_cast<unsigned char>(Utf8.Get()[Index]);
		const bool bUnreserved = (Byte >= 'A' && Byte <= 'Z') || (Byte >= 'a' && Byte <= 'z') || (Byte >= '0' && Byte <= '9')
			|| Byte == '-' || Byte == '_' || Byte == '.' || Byte == '~';
		if (bUnreserved)
		{
			Encoded.push_back(static_cast<char>(Byte));
		}
		else
		{
			Encoded.push_back('%');
			// High nibble, then low nibble: 0x2F gives "2" then "F".
			Encoded.push_back(Hex[Byte >> 4]);
			Encoded.push_back(Hex[Byte & 0x0F]);
		}
	}
	return FString(UTF8_TO_TCHAR(Encoded.c_str()));
}

// Only "%" plus two hex digits of either case is decoded; "+" becomes a space, any other byte is
// copied, and the result is read as UTF-8.
FString FGenericPlatformHttp::UrlDecode(const FString& EncodedString)
{
	const FTCHARToUTF8 Utf8(*EncodedString);
	std::string Decoded;
	auto HexValue = [](char Char) -> int
	{
		if (Char >= '0' && Char <= '9') return Char - '0';
		if (Char >= 'a' && Char <= 'f') return Char - 'a' + 10;
		if (Char >= 'A' && Char <= 'F') return Char - 'A' + 10;
		return -1;
	};
	const char* Text = Utf8.Get();
	const int32 Length = Utf8.Length();
	for (int32 Index = 0; Index < Length; ++Index)
	{
		// A truncated or malformed escape such as "%4" or "%zz" is copied as literal text, and
		// "%2B" gives "+" rather than a space, because "+" is tested only on the encoded text.
		if (Text[Index] == '%' && Index + 2 < Length && HexValue(Text[Index + 1]) >= 0 && HexValue(Text[Index + 2]) >= 0)
		{
			Decoded.push_back(static_cast<char>(HexValue(Text[Index + 1]) * 16 + HexValue(Text[Index + 2])));
			// Skips the two digits; the loop's increment then moves past the escape.
			Index += 2;
		}
		else if (Text[Index] == '+')
		{
			Decoded.push_back(' ');
		}
		else
		{
			Decoded.push_back(Text[Index]);
		}
	}
	return FString(UTF8_TO_TCHAR(Decoded.c_str()));
}
