// TJsonPrintPolicy: how a Json writer puts characters, strings and numbers into its output string.
#pragma once

#include "CoreTypes.h"
#include "Containers/UnrealString.h"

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
		Stream->Append(FString::Printf(TEXT("%.17g"), Value));
	}

	// Floats are written with "%g" (six significant digits).
	static void WriteFloat(FString* Stream, float Value)
	{
		Stream->Append(FString::Printf(TEXT("%g"), static_cast<double>(Value)));
	}
};
