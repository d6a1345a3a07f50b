// TPrettyJsonPrintPolicy: human-readable Json with tab indents and CR LF line ends, as the engine writes it on Windows.
#pragma once

#include "Policies/JsonPrintPolicy.h"

template <class CharType>
struct TPrettyJsonPrintPolicy : public TJsonPrintPolicy<CharType>
{
	static void WriteLineTerminator(FArchive* Stream)
	{
		TJsonPrintPolicy<CharType>::WriteString(Stream, TEXTVIEW("\r\n"));
	}

	static void WriteTabs(FArchive* Stream, int32 Count)
	{
		static const TCHAR Tabs[] = TEXT("\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t");
		for (int32 Left = Count; Left > 0; Left -= 16)
		{
			TJsonPrintPolicy<CharType>::WriteString(Stream, FStringView(Tabs, Left < 16 ? Left : 16));
		}
	}

	static void WriteSpace(FArchive* Stream)
	{
		TJsonPrintPolicy<CharType>::WriteChar(Stream, CharType(' '));
	}
};
