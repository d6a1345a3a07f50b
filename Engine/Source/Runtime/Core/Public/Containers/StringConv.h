// Conversions between TCHAR (UTF-16) and UTF-8/ANSI text: TCHAR_TO_UTF8, UTF8_TO_TCHAR, FTCHARToUTF8, StringCast.
#pragma once

#include "CoreTypes.h"
#include "Containers/UnrealString.h"
#include <string>

// UTF-8 bytes of a TCHAR string; lives as long as the converter.
class FTCHARToUTF8
{
public:
	explicit FTCHARToUTF8(const TCHAR* Str) : Buffer(ToUtf8(FString(Str))) {}
	FTCHARToUTF8(const TCHAR* Str, int32 Count) : Buffer(ToUtf8(FString(Count, Str))) {}
	const ANSICHAR* Get() const { return Buffer.c_str(); }
	int32 Length() const { return static_cast<int32>(Buffer.size()); }
private:
	std::string Buffer;
};

// TCHAR text of a UTF-8 string; lives as long as the converter.
class FUTF8ToTCHAR
{
public:
	explicit FUTF8ToTCHAR(const ANSICHAR* Str) : Buffer(Str ? FromUtf8(Str, std::char_traits<char>::length(Str)) : FString()) {}
	FUTF8ToTCHAR(const ANSICHAR* Str, int32 Count) : Buffer(FromUtf8(Str, Count > 0 ? Count : 0)) {}
	const TCHAR* Get() const { return *Buffer; }
	int32 Length() const { return Buffer.Len(); }
private:
	FString Buffer;
};

using FTCHARToANSI = FTCHARToUTF8;
using FANSIToTCHAR = FUTF8ToTCHAR;

#define TCHAR_TO_UTF8(Str) (FTCHARToUTF8((const TCHAR*)(Str)).Get())
#define UTF8_TO_TCHAR(Str) (FUTF8ToTCHAR((const ANSICHAR*)(Str)).Get())
#define TCHAR_TO_ANSI(Str) TCHAR_TO_UTF8(Str)
#define ANSI_TO_TCHAR(Str) UTF8_TO_TCHAR(Str)

template <typename To>
auto StringCast(const TCHAR* Str)
{
	static_assert(std::is_same_v<To, ANSICHAR> || std::is_same_v<To, UTF8CHAR>, "StringCast supports UTF-8 targets");
	return FTCHARToUTF8(Str);
}
template <typename To>
auto StringCast(const TCHAR* Str, int32 Count)
{
	return FTCHARToUTF8(Str, Count);
}
template <typename To>
	requires std::is_same_v<To, TCHAR>
auto StringCast(const ANSICHAR* Str)
{
	return FUTF8ToTCHAR(Str);
}
template <typename To>
	requires std::is_same_v<To, TCHAR>
auto StringCast(const ANSICHAR* Str, int32 Count)
{
	return FUTF8ToTCHAR(Str, Count);
}
