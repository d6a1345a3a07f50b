// TPrettyJsonPrintPolicy: human-readable Json with tab indents and CR LF line ends, as the engine writes it on Windows.
#pragma once

#include "Policies/JsonPrintPolicy.h"

template <class CharType>
struct TPrettyJsonPrintPolicy : public TJsonPrintPolicy<CharType>
{
	static void WriteLineTerminator(FString* Stream)
	{
		Stream->Append(TEXT("\r\n"), 2);
	}

	static void WriteTabs(FString* Stream, int32 Count)
	{
		static const TCHAR Tabs[] = TEXT("\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t");
		for (int32 Left = Count; Left > 0; Left -= 16)
		{
			Stream->Append(Tabs, Left < 16 ? Left : 16);
		}
	}

	static void WriteSpace(FString* Stream)
	{
		Stream->AppendChar(CharType(' '));
	}
};
