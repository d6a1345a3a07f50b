// Conversions between TCHAR (UTF-16) and UTF-8/ANSI text: TCHAR_TO_UTF8, UTF8_TO_TCHAR, FTCHARToUTF8, StringCast.
#pragma once

#include "CoreTypes.h"
#include "Containers/UnrealString.h"
#include <string>

// UTF-8 bytes of a TCHAR string; lives as long as the converter.
class FTCHARToUTF8
{
public:
	CORE_API explicit FTCHARToUTF8(const TCHAR* Str);
	CORE_API FTCHARToUTF8(const TCHAR* Str, int32 Count);
	const ANSICHAR* Get() const { return Buffer.c_str(); }
	int32 Length() const { return static_cast<int32>(Buffer.size()); }
private:
	std::string Buffer;
};

// TCHAR text of a UTF-8 string; lives as long as the converter.
class FUTF8ToTCHAR
{
public:
	CORE_API explicit FUTF8ToTCHAR(const ANSICHAR* Str);
	CORE_API FUTF8ToTCHAR(const ANSICHAR* Str, int32 Count);
	const TCHAR* Get() const { return *Buffer; }
	int32 Length() const { return Buffer.Len(); }
private:
	FString Buffer;
};

// ANSI text of a TCHAR string: characters above 0x7F become '?', as in the engine.
class FTCHARToANSI
{
public:
	CORE_API explicit FTCHARToANSI(const TCHAR* Str);
	const ANSICHAR* Get() const { return Buffer.c_str(); }
	int32 Length() const { return static_cast<int32>(Buffer.size()); }
private:
	std::string Buffer;
};

// TCHAR text of an ANSI string: bytes above 0x7F become '?', as in the engine (UTF-8 needs FUTF8ToTCHAR).
class FANSIToTCHAR
{
public:
	CORE_API explicit FANSIToTCHAR(const ANSICHAR* Str);
	const TCHAR* Get() const { return *Buffer; }
	int32 Length() const { return Buffer.Len(); }
private:
	FString Buffer;
};

#define TCHAR_TO_UTF8(Str) (FTCHARToUTF8((const TCHAR*)(Str)).Get())
#define UTF8_TO_TCHAR(Str) (FUTF8ToTCHAR((const ANSICHAR*)(Str)).Get())
#define TCHAR_TO_ANSI(Str) (FTCHARToANSI((const TCHAR*)(Str)).Get())
#define ANSI_TO_TCHAR(Str) (FANSIToTCHAR((const ANSICHAR*)(Str)).Get())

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
