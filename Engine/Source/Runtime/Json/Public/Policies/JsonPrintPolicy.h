// TJsonPrintPolicy: how a Json writer puts characters, strings and numbers into its output archive.
#pragma once

#include "CoreTypes.h"
#include "Containers/StringView.h"
#include "Containers/UnrealString.h"
#include "Serialization/Archive.h"

#include <charconv>
#include <cmath>
#include <system_error>
#include <type_traits>

// The writer's text is UTF-16 (TCHAR) here; the archive receives the characters' bytes, as the engine's does.
template <class CharType>
struct TJsonPrintPolicy
{
	static_assert(std::is_same_v<CharType, TCHAR>, "the stand-in's Json writer writes TCHAR text only");

	static void WriteChar(FArchive* Stream, CharType Char)
	{
		Stream->Serialize(&Char, sizeof(CharType));
	}

	static void WriteString(FArchive* Stream, const FString& String)
	{
		WriteString(Stream, FStringView(String));
	}

	static void WriteString(FArchive* Stream, FStringView String)
	{
		if (!String.IsEmpty())
		{
			Stream->Serialize(const_cast<CharType*>(String.GetData()), static_cast<int64>(String.Len()) * sizeof(CharType));
		}
	}

	// Doubles get 17 significant digits, so that every double reads back unchanged ("%.17g": 3 -> 3, 0.1 -> 0.10000000000000001).
	static void WriteDouble(FArchive* Stream, double Value)
	{
		WriteGeneral(Stream, Value, 17, TEXT("%.17g"));
	}

	// Floats are written with "%g" (six significant digits).
	static void WriteFloat(FArchive* Stream, float Value)
	{
		WriteGeneral(Stream, static_cast<double>(Value), 6, TEXT("%g"));
	}

private:
	// The text printf's "%.<Precision>g" gives; std::to_chars with the same format and precision is specified to match it.
	static void WriteGeneral(FArchive* Stream, double Value, int Precision, const TCHAR* Format)
	{
		TCHAR Text[64];
		int32 Count = 0;
		// A whole number below 10^Precision prints as its digits (with "-" for negative zero as well).
		if (Value == std::trunc(Value) && std::fabs(Value) < (Precision == 17 ? 1e17 : 1e6))
		{
			TCHAR Reversed[24];
			int32 Digits = 0;
			uint64 Magnitude = static_cast<uint64>(std::fabs(Value));
			do
			{
				Reversed[Digits++] = static_cast<TCHAR>('0' + Magnitude % 10);
				Magnitude /= 10;
			} while (Magnitude > 0);
			if (std::signbit(Value))
			{
				Text[Count++] = TCHAR('-');
			}
			while (Digits > 0)
			{
				Text[Count++] = Reversed[--Digits];
			}
			WriteString(Stream, FStringView(Text, Count));
			return;
		}
		char Narrow[64];
		const std::to_chars_result Result = std::isfinite(Value)
			? std::to_chars(Narrow, Narrow + sizeof(Narrow), Value, std::chars_format::general, Precision)
			: std::to_chars_result{Narrow, std::errc::value_too_large};
		if (Result.ec != std::errc())
		{
			WriteString(Stream, FString::Printf(Format, Value));
			return;
		}
		Count = static_cast<int32>(Result.ptr - Narrow);
		for (int32 Index = 0; Index < Count; ++Index)
		{
			Text[Index] = static_cast<TCHAR>(Narrow[Index]);
		}
		WriteString(Stream, FStringView(Text, Count));
	}
};
