// FParse: reading values, switches, tokens and quoted strings out of command-line style text.
#pragma once

#include "CoreTypes.h"
#include "Containers/UnrealString.h"
#include "UObject/NameTypes.h"

struct CORE_API FParse
{
	/**
	 * Finds Match (e.g. TEXT("Port=")) in Stream, ignoring case and only where it starts a word, and reads the
	 * value after it: a quoted value up to its closing quote, else up to white space (and, when
	 * bShouldStopOnSeparator, up to ',' or ')').
	 */
	static bool Value(const TCHAR* Stream, const TCHAR* Match, FString& Value, bool bShouldStopOnSeparator = true);
	static bool Value(const TCHAR* Stream, const TCHAR* Match, TCHAR* Value, int32 MaxLen, bool bShouldStopOnSeparator = true);
	static bool Value(const TCHAR* Stream, const TCHAR* Match, FName& Name);
	static bool Value(const TCHAR* Stream, const TCHAR* Match, int8& Value);
	static bool Value(const TCHAR* Stream, const TCHAR* Match, uint8& Value);
	static bool Value(const TCHAR* Stream, const TCHAR* Match, int16& Value);
	static bool Value(const TCHAR* Stream, const TCHAR* Match, uint16& Value);
	static bool Value(const TCHAR* Stream, const TCHAR* Match, int32& Value);
	static bool Value(const TCHAR* Stream, const TCHAR* Match, uint32& Value);
	static bool Value(const TCHAR* Stream, const TCHAR* Match, int64& Value);
	static bool Value(const TCHAR* Stream, const TCHAR* Match, uint64& Value);
	static bool Value(const TCHAR* Stream, const TCHAR* Match, float& Value);
	static bool Value(const TCHAR* Stream, const TCHAR* Match, double& Value);

	/** Reads Match followed by a boolean word (true/false, yes/no, on/off, 1/0). */
	static bool Bool(const TCHAR* Stream, const TCHAR* Match, bool& OnOff);

	/** Whether "-Param" (or "/Param" as its own argument) appears in Stream, ignoring case. */
	static bool Param(const TCHAR* Stream, const TCHAR* Param);

	/** If Stream starts with the word Match (ignoring case), moves Stream past it and following spaces. */
	static bool Command(const TCHAR** Stream, const TCHAR* Match, bool bParseMightTriggerExecution = true);

	/** Reads the next white-space separated or quoted token and moves Str past it. */
	static bool Token(const TCHAR*& Str, FString& Arg, bool bUseEscape);
	static FString Token(const TCHAR*& Str, bool bUseEscape);

	/** Reads up to the end of the line and moves Stream to the next line. */
	static bool Line(const TCHAR** Stream, FString& Result, bool bExact = false);

	/**
	 * Reads a quoted string starting at Buffer (which must be '"'), undoing \" \\ \n \r \t escapes.
	 * OutNumCharsRead receives the characters used including both quotes. False without a closing quote.
	 */
	static bool QuotedString(const TCHAR* Buffer, FString& Value, int32* OutNumCharsRead = nullptr);

	/** Reads a hexadecimal number (with or without 0x). */
	static uint32 HexNumber(const TCHAR* HexString);
	static uint64 HexNumber64(const TCHAR* HexString);
};
