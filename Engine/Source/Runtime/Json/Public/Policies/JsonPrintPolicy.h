// TJsonPrintPolicy: how a Json writer puts characters, strings and numbers into its output string.
#pragma once

#include "CoreTypes.h"
#include "Containers/UnrealString.h"

#include <charconv>
#include <cmath>
#include <system_error>

template <class CharType>
struct TJsonPrintPolicy
{
	static void WriteChar(FString* Stream, CharType Char)
	{
		Stream->AppendChar(Char);
	}

	static void WriteString(FString* Stream, const FString& String)
	{
		Stream->Append(String);
	}

	// Doubles get 17 significant digits, so that every double reads back unchanged ("%.17g": 3 -> 3, 0.1 -> 0.10000000000000001).
	static void WriteDouble(FString* Stream, double Value)
	{
		WriteGeneral(Stream, Value, 17, TEXT("%.17g"));
	}

	// Floats are written with "%g" (six significant digits).
	static void WriteFloat(FString* Stream, float Value)
	{
		WriteGeneral(Stream, static_cast<double>(Value), 6, TEXT("%g"));
	}

private:
	// The text printf's "%.<Precision>g" gives; std::to_chars with the same format and precision is specified to match it.
	static void WriteGeneral(FString* Stream, double Value, int Precision, const TCHAR* Format)
	{
		// A whole number below 10^Precision prints as its digits (with "-" for negative zero as well).
		if (Value == std::trunc(Value) && std::fabs(Value) < (Precision == 17 ? 1e17 : 1e6))
		{
			TCHAR Whole[24];
			int32 Count = 0;
			uint64 Magnitude = static_cast<uint64>(std::fabs(Value));
			do
			{
				Whole[Count++] = static_cast<TCHAR>('0' + Magnitude % 10);
				Magnitude /= 10;
			} while (Magnitude > 0);
			if (std::signbit(Value))
			{
				Whole[Count++] = TCHAR('-');
			}
			for (int32 Left = 0, Right = Count - 1; Left < Right; ++Left, --Right)
			{
				const TCHAR Swap = Whole[Left];
				Whole[Left] = Whole[Right];
				Whole[Right] = Swap;
			}
			Stream->Append(Whole, Count);
			return;
		}
		char Digits[64];
		const std::to_chars_result Result = std::isfinite(Value)
			? std::to_chars(Digits, Digits + sizeof(Digits), Value, std::chars_format::general, Precision)
			: std::to_chars_result{Digits, std::errc::value_too_large};
		if (Result.ec != std::errc())
		{
			Stream->Append(FString::Printf(Format, Value));
			return;
		}
		TCHAR Wide[64];
		const int32 Count = static_cast<int32>(Result.ptr - Digits);
		for (int32 Index = 0; Index < Count; ++Index)
		{
			Wide[Index] = static_cast<TCHAR>(Digits[Index]);
		}
		Stream->Append(Wide, Count);
	}
};
