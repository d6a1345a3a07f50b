// URL encoding and decoding.
#include "GenericPlatform/GenericPlatformHttp.h"

#include <string>

// As the engine's: each UTF-16 code unit is converted to UTF-8 on its own, so a surrogate (each half of a character
// above U+FFFF) and U+FFFE/U+FFFF convert to '?' and are sent as "%3F"; a NUL unit is left out. Bytes outside the
// unreserved set are written as "%" and two upper-case hex digits.
FString FGenericPlatformHttp::UrlEncode(const FString& UnencodedString)
{
	static const char Hex[] = "0123456789ABCDEF";
	FString Encoded;
	for (const TCHAR Unit : UnencodedString)
	{
		const uint32 Codepoint = Unit;
		if (Codepoint == 0)
		{
			continue;
		}
		unsigned char Bytes[3];
		int32 NumBytes = 0;
		if ((Codepoint >= 0xD800 && Codepoint <= 0xDFFF) || Codepoint == 0xFFFE || Codepoint == 0xFFFF)
		{
			Bytes[NumBytes++] = '?';
		}
		else if (Codepoint < 0x80)
		{
			Bytes[NumBytes++] = static_cast<unsigned char>(Codepoint);
		}
		else if (Codepoint < 0x800)
		{
			Bytes[NumBytes++] = static_cast<unsigned char>(0xC0 | (Codepoint >> 6));
			Bytes[NumBytes++] = static_cast<unsigned char>(0x80 | (Codepoint & 0x3F));
		}
		else
		{
			Bytes[NumBytes++] = static_cast<unsigned char>(0xE0 | (Codepoint >> 12));
			Bytes[NumBytes++] = static_cast<unsigned char>(0x80 | ((Codepoint >> 6) & 0x3F));
			Bytes[NumBytes++] = static_cast<unsigned char>(0x80 | (Codepoint & 0x3F));
		}
		for (int32 Index = 0; Index < NumBytes; ++Index)
		{
			const unsigned char Byte = Bytes[Index];
			const bool bUnreserved = (Byte >= 'A' && Byte <= 'Z') || (Byte >= 'a' && Byte <= 'z') || (Byte >= '0' && Byte <= '9')
				|| Byte == '-' || Byte == '_' || Byte == '.' || Byte == '~';
			if (bUnreserved)
			{
				Encoded.AppendChar(static_cast<TCHAR>(Byte));
			}
			else
			{
				Encoded.AppendChar(TCHAR('%'));
				Encoded.AppendChar(static_cast<TCHAR>(Hex[Byte >> 4]));
				Encoded.AppendChar(static_cast<TCHAR>(Hex[Byte & 15]));
			}
		}
	}
	return Encoded;
}

FString FGenericPlatformHttp::UrlDecode(const FString& EncodedString)
{
	auto HexValue = [](char Char) -> int
	{
		if (Char >= '0' && Char <= '9') return Char - '0';
		if (Char >= 'a' && Char <= 'f') return Char - 'a' + 10;
		if (Char >= 'A' && Char <= 'F') return Char - 'A' + 10;
		return -1;
	};
	const std::string Utf8 = ToUtf8(EncodedString);
	std::string Bytes;
	for (size_t Index = 0; Index < Utf8.size(); ++Index)
	{
		if (Utf8[Index] == '+')
		{
			Bytes.push_back(' ');
		}
		else if (Utf8[Index] == '%' && Index + 2 < Utf8.size() && HexValue(Utf8[Index + 1]) >= 0 && HexValue(Utf8[Index + 2]) >= 0)
		{
			Bytes.push_back(static_cast<char>(HexValue(Utf8[Index + 1]) * 16 + HexValue(Utf8[Index + 2])));
			Index += 2;
		}
		else
		{
			Bytes.push_back(Utf8[Index]);
		}
	}
	return FromUtf8(Bytes.data(), Bytes.size());
}
