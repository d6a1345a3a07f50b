#include "Z9OutsideText.h"

bool FZ9OutsideText::IsValidUtf8(const uint8* Bytes, int64 NumBytes)
{
	int64 Index = 0;
	while (Index < NumBytes)
	{
		const uint8 Lead = Bytes[Index];
		if (Lead < 0x80)
		{
			++Index;
			continue;
		}
		int32 NumTrailing = 0;
		uint32 Codepoint = 0;
		uint32 Shortest = 0;
		if ((Lead & 0xE0) == 0xC0)
		{
			NumTrailing = 1;
			Codepoint = Lead & 0x1F;
			Shortest = 0x80;
		}
		else if ((Lead & 0xF0) == 0xE0)
		{
			NumTrailing = 2;
			Codepoint = Lead & 0x0F;
			Shortest = 0x800;
		}
		else if ((Lead & 0xF8) == 0xF0)
		{
			NumTrailing = 3;
			Codepoint = Lead & 0x07;
			Shortest = 0x10000;
		}
		else
		{
			// A trailing byte without its lead, or a lead of the five- and six-byte forms.
			return false;
		}
		if (NumBytes - Index <= NumTrailing)
		{
			return false;
		}
		for (int32 Offset = 1; Offset <= NumTrailing; ++Offset)
		{
			const uint8 Trailing = Bytes[Index + Offset];
			if ((Trailing & 0xC0) != 0x80)
			{
				return false;
			}
			Codepoint = (Codepoint << 6) | (Trailing & 0x3F);
		}
		if (Codepoint < Shortest || Codepoint > 0x10FFFF || (Codepoint >= 0xD800 && Codepoint <= 0xDFFF) || Codepoint == 0xFFFE || Codepoint == 0xFFFF)
		{
			return false;
		}
		Index += NumTrailing + 1;
	}
	return true;
}

bool FZ9OutsideText::IsJsonDepthWithin(const FString& Text, int32 MaxDepth)
{
	int32 Depth = 0;
	bool bInString = false;
	bool bEscaped = false;
	for (const TCHAR Char : Text)
	{
		if (bInString)
		{
			if (bEscaped)
			{
				bEscaped = false;
			}
			else if (Char == TCHAR('\\'))
			{
				bEscaped = true;
			}
			else if (Char == TCHAR('"'))
			{
				bInString = false;
			}
			continue;
		}
		if (Char == TCHAR('"'))
		{
			bInString = true;
		}
		else if (Char == TCHAR('[') || Char == TCHAR('{'))
		{
			if (++Depth > MaxDepth)
			{
				return false;
			}
		}
		else if ((Char == TCHAR(']') || Char == TCHAR('}')) && Depth > 0)
		{
			// A closer too many makes the text no JSON; it must not make room for more openers.
			--Depth;
		}
	}
	return true;
}
