// URL encoding and decoding.
#include "GenericPlatform/GenericPlatformHttp.h"

#include <string>

FString FGenericPlatformHttp::UrlEncode(const FString& UnencodedString)
{
	static const char Hex[] = "0123456789ABCDEF";
	const std::string Utf8 = ToUtf8(UnencodedString);
	FString Encoded;
	for (const unsigned char Byte : Utf8)
	{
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
