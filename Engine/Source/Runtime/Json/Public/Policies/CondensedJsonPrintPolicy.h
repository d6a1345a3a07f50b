// TCondensedJsonPrintPolicy: Json without any whitespace between tokens.
#pragma once

#include "Policies/JsonPrintPolicy.h"

template <class CharType>
struct TCondensedJsonPrintPolicy : public TJsonPrintPolicy<CharType>
{
	static void WriteLineTerminator(FArchive* Stream) {}
	static void WriteTabs(FArchive* Stream, int32 Count) {}
	static void WriteSpace(FArchive* Stream) {}
};
