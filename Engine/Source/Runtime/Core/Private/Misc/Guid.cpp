// FGuid text formats and parsing.
#include "Misc/Guid.h"
#include "HAL/PlatformMisc.h"
#include "Misc/Base64.h"
#include <ostream>

namespace
{
	// Reads Count hex digits (either case) starting at Start.
	bool ReadHex(const FString& Text, int32 Start, int32 Count, uint32& Out)
	{
		if (Start < 0 || Start + Count > Text.Len())
		{
			return false;
		}
		Out = 0;
		for (int32 i = 0; i < Count; ++i)
		{
			const TCHAR C = Text[Start + i];
			uint32 Digit;
			if (C >= TEXT('0') && C <= TEXT('9')) Digit = C - TEXT('0');
			else if (C >= TEXT('a') && C <= TEXT('f')) Digit = C - TEXT('a') + 10;
			else if (C >= TEXT('A') && C <= TEXT('F')) Digit = C - TEXT('A') + 10;
			else return false;
			Out = (Out << 4) | Digit;
		}
		return true;
	}

	bool CharsAt(const FString& Text, std::initializer_list<std::pair<int32, TCHAR>> Expected)
	{
		for (const auto& [Index, Char] : Expected)
		{
			if (!Text.IsValidIndex(Index) || Text[Index] != Char) return false;
		}
		return true;
	}

	// Reads "XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX" starting at Offset.
	bool ReadHyphenated(const FString& Text, int32 Offset, FGuid& Out)
	{
		uint32 A, B1, B2, C1, C2, D;
		if (!CharsAt(Text, {{Offset + 8, TEXT('-')}, {Offset + 13, TEXT('-')}, {Offset + 18, TEXT('-')}, {Offset + 23, TEXT('-')}})
			|| !ReadHex(Text, Offset, 8, A) || !ReadHex(Text, Offset + 9, 4, B1) || !ReadHex(Text, Offset + 14, 4, B2)
			|| !ReadHex(Text, Offset + 19, 4, C1) || !ReadHex(Text, Offset + 24, 4, C2) || !ReadHex(Text, Offset + 28, 8, D))
		{
			return false;
		}
		Out = FGuid(A, (B1 << 16) | B2, (C1 << 16) | C2, D);
		return true;
	}

	const TCHAR Base36Digits[] = TEXT("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ");

	FString ToBase36(const FGuid& Guid)
	{
		// Repeated division of the 128-bit number A:B:C:D by 36.
		uint32 Words[4] = {Guid.A, Guid.B, Guid.C, Guid.D};
		TCHAR Digits[25];
		for (int32 Position = 24; Position >= 0; --Position)
		{
			uint64 Remainder = 0;
			for (uint32& Word : Words)
			{
				const uint64 Value = (Remainder << 32) | Word;
				Word = static_cast<uint32>(Value / 36);
				Remainder = Value % 36;
			}
			Digits[Position] = Base36Digits[Remainder];
		}
		return FString(25, Digits);
	}

	bool FromBase36(const FString& Text, FGuid& Out)
	{
		if (Text.Len() != 25)
		{
			return false;
		}
		uint32 Words[4] = {0, 0, 0, 0};
		for (TCHAR C : Text)
		{
			uint32 Digit;
			if (C >= TEXT('0') && C <= TEXT('9')) Digit = C - TEXT('0');
			else if (C >= TEXT('A') && C <= TEXT('Z')) Digit = C - TEXT('A') + 10;
			else if (C >= TEXT('a') && C <= TEXT('z')) Digit = C - TEXT('a') + 10;
			else return false;
			// Words = Words * 36 + Digit, failing on overflow past 128 bits.
			uint64 Carry = Digit;
			for (int32 i = 3; i >= 0; --i)
			{
				const uint64 Value = static_cast<uint64>(Words[i]) * 36 + Carry;
				Words[i] = static_cast<uint32>(Value);
				Carry = Value >> 32;
			}
			if (Carry != 0)
			{
				return false;
			}
		}
		Out = FGuid(Words[0], Words[1], Words[2], Words[3]);
		return true;
	}

	void ToLittleEndianBytes(const FGuid& Guid, uint8 (&Bytes)[16])
	{
		const uint32 Words[4] = {Guid.A, Guid.B, Guid.C, Guid.D};
		for (int32 i = 0; i < 4; ++i)
		{
			for (int32 b = 0; b < 4; ++b)
			{
				Bytes[i * 4 + b] = static_cast<uint8>((Words[i] >> (8 * b)) & 0xFF);
			}
		}
	}
}

FGuid::FGuid(const FString& InGuidStr) : FGuid()
{
	if (!Parse(InGuidStr, *this))
	{
		Invalidate();
	}
}

FGuid FGuid::NewGuid()
{
	FGuid Result;
	do
	{
		FPlatformMisc::CreateGuid(Result);
	} while (!Result.IsValid());
	return Result;
}

FString FGuid::ToString(EGuidFormats Format) const
{
	switch (Format)
	{
	case EGuidFormats::Digits:
		return FString::Printf(TEXT("%08X%08X%08X%08X"), A, B, C, D);
	case EGuidFormats::DigitsLower:
		return FString::Printf(TEXT("%08x%08x%08x%08x"), A, B, C, D);
	case EGuidFormats::DigitsWithHyphens:
		return FString::Printf(TEXT("%08X-%04X-%04X-%04X-%04X%08X"), A, B >> 16, B & 0xFFFF, C >> 16, C & 0xFFFF, D);
	case EGuidFormats::DigitsWithHyphensLower:
		return FString::Printf(TEXT("%08x-%04x-%04x-%04x-%04x%08x"), A, B >> 16, B & 0xFFFF, C >> 16, C & 0xFFFF, D);
	case EGuidFormats::DigitsWithHyphensInBraces:
		return FString::Printf(TEXT("{%08X-%04X-%04X-%04X-%04X%08X}"), A, B >> 16, B & 0xFFFF, C >> 16, C & 0xFFFF, D);
	case EGuidFormats::DigitsWithHyphensInParentheses:
		return FString::Printf(TEXT("(%08X-%04X-%04X-%04X-%04X%08X)"), A, B >> 16, B & 0xFFFF, C >> 16, C & 0xFFFF, D);
	case EGuidFormats::HexValuesInBraces:
		return FString::Printf(TEXT("{0x%08X,0x%04X,0x%04X,{0x%02X,0x%02X,0x%02X,0x%02X,0x%02X,0x%02X,0x%02X,0x%02X}}"),
			A, B >> 16, B & 0xFFFF,
			C >> 24, (C >> 16) & 0xFF, (C >> 8) & 0xFF, C & 0xFF,
			D >> 24, (D >> 16) & 0xFF, (D >> 8) & 0xFF, D & 0xFF);
	case EGuidFormats::UniqueObjectGuid:
		return FString::Printf(TEXT("%08X-%08X-%08X-%08X"), A, B, C, D);
	case EGuidFormats::Short:
	{
		uint8 Bytes[16];
		ToLittleEndianBytes(*this, Bytes);
		FString Result = FBase64::Encode(Bytes, sizeof(Bytes), EBase64Mode::UrlSafe);
		Result.RemoveFromEnd(TEXT("=="));
		return Result;
	}
	case EGuidFormats::Base36Encoded:
		return ToBase36(*this);
	}
	return FString();
}

bool FGuid::Parse(const FString& GuidString, FGuid& OutGuid)
{
	switch (GuidString.Len())
	{
	case 32:
		return ParseExact(GuidString, EGuidFormats::Digits, OutGuid);
	case 36:
		return ParseExact(GuidString, EGuidFormats::DigitsWithHyphens, OutGuid);
	case 38:
		return GuidString[0] == TEXT('(')
			? ParseExact(GuidString, EGuidFormats::DigitsWithHyphensInParentheses, OutGuid)
			: ParseExact(GuidString, EGuidFormats::DigitsWithHyphensInBraces, OutGuid);
	case 68:
		return ParseExact(GuidString, EGuidFormats::HexValuesInBraces, OutGuid);
	case 35:
		return ParseExact(GuidString, EGuidFormats::UniqueObjectGuid, OutGuid);
	case 22:
		return ParseExact(GuidString, EGuidFormats::Short, OutGuid);
	case 25:
		return ParseExact(GuidString, EGuidFormats::Base36Encoded, OutGuid);
	default:
		return false;
	}
}

bool FGuid::ParseExact(const FString& GuidString, EGuidFormats Format, FGuid& OutGuid)
{
	const FString& S = GuidString;
	FGuid Result;
	switch (Format)
	{
	case EGuidFormats::Digits:
	case EGuidFormats::DigitsLower:
		if (S.Len() != 32 || !ReadHex(S, 0, 8, Result.A) || !ReadHex(S, 8, 8, Result.B) || !ReadHex(S, 16, 8, Result.C) || !ReadHex(S, 24, 8, Result.D))
		{
			return false;
		}
		break;
	case EGuidFormats::DigitsWithHyphens:
	case EGuidFormats::DigitsWithHyphensLower:
		if (S.Len() != 36 || !ReadHyphenated(S, 0, Result))
		{
			return false;
		}
		break;
	case EGuidFormats::DigitsWithHyphensInBraces:
		if (S.Len() != 38 || S[0] != TEXT('{') || S[37] != TEXT('}') || !ReadHyphenated(S, 1, Result))
		{
			return false;
		}
		break;
	case EGuidFormats::DigitsWithHyphensInParentheses:
		if (S.Len() != 38 || S[0] != TEXT('(') || S[37] != TEXT(')') || !ReadHyphenated(S, 1, Result))
		{
			return false;
		}
		break;
	case EGuidFormats::HexValuesInBraces:
	{
		// {0xAAAAAAAA,0xBBBB,0xBBBB,{0xCC,0xCC,0xCC,0xCC,0xDD,0xDD,0xDD,0xDD}}
		if (S.Len() != 68 || !CharsAt(S, {{0, TEXT('{')}, {1, TEXT('0')}, {2, TEXT('x')}, {11, TEXT(',')}, {12, TEXT('0')}, {13, TEXT('x')},
				{18, TEXT(',')}, {19, TEXT('0')}, {20, TEXT('x')}, {25, TEXT(',')}, {26, TEXT('{')}, {66, TEXT('}')}, {67, TEXT('}')}}))
		{
			return false;
		}
		uint32 B1, B2;
		if (!ReadHex(S, 3, 8, Result.A) || !ReadHex(S, 14, 4, B1) || !ReadHex(S, 21, 4, B2))
		{
			return false;
		}
		Result.B = (B1 << 16) | B2;
		uint32 Bytes[8];
		for (int32 i = 0; i < 8; ++i)
		{
			const int32 Start = 27 + i * 5;
			if (!CharsAt(S, {{Start, TEXT('0')}, {Start + 1, TEXT('x')}}) || !ReadHex(S, Start + 2, 2, Bytes[i]))
			{
				return false;
			}
			if (i < 7 && !CharsAt(S, {{Start + 4, TEXT(',')}}))
			{
				return false;
			}
		}
		Result.C = (Bytes[0] << 24) | (Bytes[1] << 16) | (Bytes[2] << 8) | Bytes[3];
		Result.D = (Bytes[4] << 24) | (Bytes[5] << 16) | (Bytes[6] << 8) | Bytes[7];
		break;
	}
	case EGuidFormats::UniqueObjectGuid:
		if (S.Len() != 35 || !CharsAt(S, {{8, TEXT('-')}, {17, TEXT('-')}, {26, TEXT('-')}})
			|| !ReadHex(S, 0, 8, Result.A) || !ReadHex(S, 9, 8, Result.B) || !ReadHex(S, 18, 8, Result.C) || !ReadHex(S, 27, 8, Result.D))
		{
			return false;
		}
		break;
	case EGuidFormats::Short:
	{
		TArray<uint8> Bytes;
		if (S.Len() != 22 || !FBase64::Decode(S + TEXT("=="), Bytes, EBase64Mode::UrlSafe) || Bytes.Num() != 16)
		{
			return false;
		}
		uint32 Words[4];
		for (int32 i = 0; i < 4; ++i)
		{
			Words[i] = uint32(Bytes[i * 4]) | (uint32(Bytes[i * 4 + 1]) << 8) | (uint32(Bytes[i * 4 + 2]) << 16) | (uint32(Bytes[i * 4 + 3]) << 24);
		}
		Result = FGuid(Words[0], Words[1], Words[2], Words[3]);
		break;
	}
	case EGuidFormats::Base36Encoded:
		if (!FromBase36(S, Result))
		{
			return false;
		}
		break;
	default:
		return false;
	}
	OutGuid = Result;
	return true;
}

void PrintTo(const FGuid& Guid, std::ostream* Stream)
{
	*Stream << ToUtf8(Guid.ToString(EGuidFormats::DigitsWithHyphens));
}
