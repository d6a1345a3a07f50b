// FChar: character classification and case conversion for TCHAR; case conversion changes ASCII letters only.
#pragma once

#include "CoreTypes.h"

template <typename CharType>
struct TChar
{
	// As in the engine, only 'a'-'z' and 'A'-'Z' change: every other character (Latin-1 letters included) stays.
	static constexpr CharType ToUpper(CharType C)
	{
		if (C >= 'a' && C <= 'z') return static_cast<CharType>(C - 32);
		return C;
	}
	static constexpr CharType ToLower(CharType C)
	{
		if (C >= 'A' && C <= 'Z') return static_cast<CharType>(C + 32);
		return C;
	}
	static constexpr bool IsUpper(CharType C) { return (C >= 'A' && C <= 'Z'); }
	static constexpr bool IsLower(CharType C) { return (C >= 'a' && C <= 'z'); }
	static constexpr bool IsAlpha(CharType C) { return IsUpper(C) || IsLower(C); }
	static constexpr bool IsDigit(CharType C) { return C >= '0' && C <= '9'; }
	static constexpr bool IsAlnum(CharType C) { return IsAlpha(C) || IsDigit(C); }
	static constexpr bool IsHexDigit(CharType C) { return IsDigit(C) || (C >= 'a' && C <= 'f') || (C >= 'A' && C <= 'F'); }
	static constexpr bool IsWhitespace(CharType C) { return C == ' ' || C == '\t' || C == '\n' || C == '\r' || C == '\v' || C == '\f'; }
	static constexpr bool IsLinebreak(CharType C) { return C == '\n' || C == '\r' || C == '\v' || C == '\f'; }
	static constexpr bool IsPunct(CharType C) { return (C >= '!' && C <= '/') || (C >= ':' && C <= '@') || (C >= '[' && C <= '`') || (C >= '{' && C <= '~'); }
	static constexpr int32 ConvertCharDigitToInt(CharType C) { return static_cast<int32>(C) - '0'; }
};

using FChar = TChar<TCHAR>;
using FCharAnsi = TChar<ANSICHAR>;
