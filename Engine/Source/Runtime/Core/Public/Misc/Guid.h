// FGuid: a 128-bit globally unique id with the engine's text formats and parsing.
#pragma once

#include "CoreTypes.h"
#include "Containers/UnrealString.h"
#include "Templates/TypeHash.h"
#include "Misc/AssertionMacros.h"
#include <iosfwd>

enum class EGuidFormats
{
	// 32 uppercase hex digits: "00000000000000000000000000000000".
	Digits,
	// 32 lowercase hex digits.
	DigitsLower,
	// "00000000-0000-0000-0000-000000000000".
	DigitsWithHyphens,
	// "00000000-0000-0000-0000-000000000000" in lowercase.
	DigitsWithHyphensLower,
	// "{00000000-0000-0000-0000-000000000000}".
	DigitsWithHyphensInBraces,
	// "(00000000-0000-0000-0000-000000000000)".
	DigitsWithHyphensInParentheses,
	// "{0x00000000,0x0000,0x0000,{0x00,0x00,0x00,0x00,0x00,0x00,0x00,0x00}}".
	HexValuesInBraces,
	// "00000000-00000000-00000000-00000000".
	UniqueObjectGuid,
	// 22 characters of URL-safe base64 of the sixteen bytes A, B, C, D (each little-endian), without padding.
	Short,
	// 25 characters: the 128-bit value A:B:C:D in base 36 (0-9, A-Z).
	Base36Encoded,
};

struct CORE_API FGuid
{
public:
	constexpr FGuid() : A(0), B(0), C(0), D(0) {}
	constexpr FGuid(uint32 InA, uint32 InB, uint32 InC, uint32 InD) : A(InA), B(InB), C(InC), D(InD) {}
	// Parses any format; an unreadable string gives the invalid (all zero) guid.
	explicit FGuid(const FString& InGuidStr);

	friend bool operator==(const FGuid& X, const FGuid& Y) { return ((X.A ^ Y.A) | (X.B ^ Y.B) | (X.C ^ Y.C) | (X.D ^ Y.D)) == 0; }
	friend bool operator!=(const FGuid& X, const FGuid& Y) { return !(X == Y); }
	friend bool operator<(const FGuid& X, const FGuid& Y)
	{
		return ((X.A < Y.A) ? true : ((X.A > Y.A) ? false :
			((X.B < Y.B) ? true : ((X.B > Y.B) ? false :
			((X.C < Y.C) ? true : ((X.C > Y.C) ? false :
			((X.D < Y.D) ? true : false)))))));
	}

	uint32& operator[](int32 Index)
	{
		check(Index >= 0 && Index < 4);
		return Index == 0 ? A : Index == 1 ? B : Index == 2 ? C : D;
	}
	const uint32& operator[](int32 Index) const
	{
		check(Index >= 0 && Index < 4);
		return Index == 0 ? A : Index == 1 ? B : Index == 2 ? C : D;
	}

	void Invalidate() { A = B = C = D = 0; }
	bool IsValid() const { return ((A | B | C | D) != 0); }

	FString ToString() const { return ToString(EGuidFormats::Digits); }
	FString ToString(EGuidFormats Format) const;
	void AppendString(FString& Out, EGuidFormats Format = EGuidFormats::DigitsWithHyphens) const { Out += ToString(Format); }

	// A new random guid; never the invalid one.
	static FGuid NewGuid();
	// Detects the format from the text; false (and OutGuid untouched) when no format matches.
	static bool Parse(const FString& GuidString, FGuid& OutGuid);
	static bool ParseExact(const FString& GuidString, EGuidFormats Format, FGuid& OutGuid);

	friend uint32 GetTypeHash(const FGuid& Guid)
	{
		return HashCombine(HashCombine(Guid.A, Guid.B), HashCombine(Guid.C, Guid.D));
	}

	uint32 A;
	uint32 B;
	uint32 C;
	uint32 D;
};

inline FString LexToString(const FGuid& Value) { return Value.ToString(); }
inline void LexFromString(FGuid& Result, const TCHAR* String) { if (!FGuid::Parse(FString(String), Result)) Result.Invalidate(); }
CORE_API void PrintTo(const FGuid& Guid, std::ostream* Stream);
