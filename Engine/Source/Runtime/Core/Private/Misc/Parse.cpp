// FParse: command-line style text parsing.
#include "Misc/Parse.h"
#include "Misc/Char.h"
#include "Misc/CString.h"

#include <cerrno>
#include <cstdlib>
#include <limits>
#include <type_traits>

namespace
{
	bool IsWordChar(TCHAR C)
	{
		return FChar::IsAlnum(C) || C == '_';
	}

	// Finds Match where it is not preceded by a letter, digit or underscore; returns the text after it.
	const TCHAR* FindValueStart(const TCHAR* Stream, const TCHAR* Match)
	{
		if (!Stream || !Match || !*Match)
		{
			return nullptr;
		}
		const int32 MatchLen = FCString::Strlen(Match);
		for (const TCHAR* Found = FCString::Stristr(Stream, Match); Found; Found = FCString::Stristr(Found + 1, Match))
		{
			if (Found == Stream || !IsWordChar(Found[-1]))
			{
				return Found + MatchLen;
			}
		}
		return nullptr;
	}

	bool ReadValue(const TCHAR* Start, FString& Out, bool bShouldStopOnSeparator)
	{
		Out.Empty();
		if (*Start == '"')
		{
			const TCHAR* End = Start + 1;
			while (*End && *End != '"')
			{
				++End;
			}
			Out = FString(static_cast<int32>(End - Start - 1), Start + 1);
			return true;
		}
		const TCHAR* End = Start;
		while (*End && !FChar::IsWhitespace(*End) && !(bShouldStopOnSeparator && (*End == ',' || *End == ')')))
		{
			++End;
		}
		Out = FString(static_cast<int32>(End - Start), Start);
		return true;
	}

	template <typename T>
	bool ParseNumber(const TCHAR* Stream, const TCHAR* Match, T& Value)
	{
		FString Text;
		if (!FParse::Value(Stream, Match, Text))
		{
			return false;
		}
		const std::string Narrow = ToUtf8(Text);
		const char* Begin = Narrow.c_str();
		char* End = nullptr;
		errno = 0;
		if constexpr (std::is_floating_point_v<T>)
		{
			const double Parsed = std::strtod(Begin, &End);
			if (End == Begin)
			{
				return false;
			}
			Value = static_cast<T>(Parsed);
		}
		else if constexpr (std::is_signed_v<T>)
		{
			const long long Parsed = std::strtoll(Begin, &End, 10);
			if (End == Begin || errno == ERANGE || Parsed < std::numeric_limits<T>::min() || Parsed > std::numeric_limits<T>::max())
			{
				return false;
			}
			Value = static_cast<T>(Parsed);
		}
		else
		{
			if (*Begin == '-')
			{
				return false;
			}
			const unsigned long long Parsed = std::strtoull(Begin, &End, 10);
			if (End == Begin || errno == ERANGE || Parsed > std::numeric_limits<T>::max())
			{
				return false;
			}
			Value = static_cast<T>(Parsed);
		}
		return true;
	}
}

bool FParse::Value(const TCHAR* Stream, const TCHAR* Match, FString& Value, bool bShouldStopOnSeparator)
{
	const TCHAR* Start = FindValueStart(Stream, Match);
	return Start && ReadValue(Start, Value, bShouldStopOnSeparator);
}

bool FParse::Value(const TCHAR* Stream, const TCHAR* Match, TCHAR* Value, int32 MaxLen, bool bShouldStopOnSeparator)
{
	FString Text;
	if (!Value || MaxLen <= 0 || !FParse::Value(Stream, Match, Text, bShouldStopOnSeparator))
	{
		return false;
	}
	const int32 Count = Text.Len() < MaxLen - 1 ? Text.Len() : MaxLen - 1;
	for (int32 Index = 0; Index < Count; ++Index)
	{
		Value[Index] = Text[Index];
	}
	Value[Count] = 0;
	return true;
}

bool FParse::Value(const TCHAR* Stream, const TCHAR* Match, FName& Name)
{
	FString Text;
	if (!FParse::Value(Stream, Match, Text))
	{
		return false;
	}
	Name = FName(*Text);
	return true;
}

bool FParse::Value(const TCHAR* Stream, const TCHAR* Match, int8& Value) { return ParseNumber(Stream, Match, Value); }
bool FParse::Value(const TCHAR* Stream, const TCHAR* Match, uint8& Value) { return ParseNumber(Stream, Match, Value); }
bool FParse::Value(const TCHAR* Stream, const TCHAR* Match, int16& Value) { return ParseNumber(Stream, Match, Value); }
bool FParse::Value(const TCHAR* Stream, const TCHAR* Match, uint16& Value) { return ParseNumber(Stream, Match, Value); }
bool FParse::Value(const TCHAR* Stream, const TCHAR* Match, int32& Value) { return ParseNumber(Stream, Match, Value); }
bool FParse::Value(const TCHAR* Stream, const TCHAR* Match, uint32& Value) { return ParseNumber(Stream, Match, Value); }
bool FParse::Value(const TCHAR* Stream, const TCHAR* Match, int64& Value) { return ParseNumber(Stream, Match, Value); }
bool FParse::Value(const TCHAR* Stream, const TCHAR* Match, uint64& Value) { return ParseNumber(Stream, Match, Value); }
bool FParse::Value(const TCHAR* Stream, const TCHAR* Match, float& Value) { return ParseNumber(Stream, Match, Value); }
bool FParse::Value(const TCHAR* Stream, const TCHAR* Match, double& Value) { return ParseNumber(Stream, Match, Value); }

bool FParse::Bool(const TCHAR* Stream, const TCHAR* Match, bool& OnOff)
{
	FString Text;
	if (!FParse::Value(Stream, Match, Text))
	{
		return false;
	}
	OnOff = FCString::ToBool(*Text);
	return true;
}

bool FParse::Param(const TCHAR* Stream, const TCHAR* Param)
{
	if (!Stream || !Param || !*Param)
	{
		return false;
	}
	const int32 ParamLen = FCString::Strlen(Param);
	for (const TCHAR* Found = FCString::Stristr(Stream, Param); Found; Found = FCString::Stristr(Found + 1, Param))
	{
		if (Found == Stream || (Found[-1] != '-' && Found[-1] != '/'))
		{
			continue;
		}
		// The switch character must begin an argument, so that paths such as a/b do not count as /b.
		const TCHAR* Switch = Found - 1;
		if (Switch != Stream && !FChar::IsWhitespace(Switch[-1]) && Switch[-1] != '"')
		{
			continue;
		}
		const TCHAR After = Found[ParamLen];
		if (After == 0 || FChar::IsWhitespace(After) || After == '"')
		{
			return true;
		}
	}
	return false;
}

bool FParse::Command(const TCHAR** Stream, const TCHAR* Match, bool bParseMightTriggerExecution)
{
	if (!Stream || !*Stream || !Match)
	{
		return false;
	}
	const TCHAR* P = *Stream;
	while (*P == ' ' || *P == '\t')
	{
		++P;
	}
	const int32 MatchLen = FCString::Strlen(Match);
	if (FCString::Strnicmp(P, Match, MatchLen) != 0 || IsWordChar(P[MatchLen]))
	{
		return false;
	}
	P += MatchLen;
	while (*P == ' ' || *P == '\t')
	{
		++P;
	}
	*Stream = P;
	return true;
}

bool FParse::Token(const TCHAR*& Str, FString& Arg, bool bUseEscape)
{
	Arg.Empty();
	if (!Str)
	{
		return false;
	}
	while (*Str && FChar::IsWhitespace(*Str))
	{
		++Str;
	}
	if (!*Str)
	{
		return false;
	}
	if (*Str == '"')
	{
		// A token that is a quoted string: the quotes are dropped.
		++Str;
		while (*Str && *Str != '"')
		{
			if (bUseEscape && *Str == '\\' && (Str[1] == '"' || Str[1] == '\\'))
			{
				++Str;
			}
			Arg.AppendChar(*Str++);
		}
		if (*Str == '"')
		{
			++Str;
		}
		return true;
	}
	// A plain token ends at white space outside quotes; quoted parts (as in -Key="a b") are kept as written.
	bool bInQuote = false;
	while (*Str && (bInQuote || !FChar::IsWhitespace(*Str)))
	{
		if (*Str == '"')
		{
			bInQuote = !bInQuote;
		}
		Arg.AppendChar(*Str++);
	}
	return true;
}

FString FParse::Token(const TCHAR*& Str, bool bUseEscape)
{
	FString Result;
	Token(Str, Result, bUseEscape);
	return Result;
}

bool FParse::Line(const TCHAR** Stream, FString& Result, bool bExact)
{
	Result.Empty();
	if (!Stream || !*Stream || !**Stream)
	{
		return false;
	}
	const TCHAR* P = *Stream;
	while (*P && *P != '\n' && *P != '\r')
	{
		Result.AppendChar(*P++);
	}
	if (*P == '\r')
	{
		++P;
	}
	if (*P == '\n')
	{
		++P;
	}
	*Stream = P;
	return true;
}

bool FParse::QuotedString(const TCHAR* Buffer, FString& Value, int32* OutNumCharsRead)
{
	Value.Empty();
	if (OutNumCharsRead)
	{
		*OutNumCharsRead = 0;
	}
	if (!Buffer || *Buffer != '"')
	{
		return false;
	}
	const TCHAR* P = Buffer + 1;
	while (*P && *P != '"')
	{
		if (*P == '\\' && P[1])
		{
			++P;
			switch (*P)
			{
			case 'n': Value.AppendChar('\n'); break;
			case 'r': Value.AppendChar('\r'); break;
			case 't': Value.AppendChar('\t'); break;
			default: Value.AppendChar(*P); break;
			}
			++P;
			continue;
		}
		Value.AppendChar(*P++);
	}
	if (*P != '"')
	{
		return false;
	}
	if (OutNumCharsRead)
	{
		*OutNumCharsRead = static_cast<int32>(P + 1 - Buffer);
	}
	return true;
}

uint64 FParse::HexNumber64(const TCHAR* HexString)
{
	if (!HexString)
	{
		return 0;
	}
	const TCHAR* P = HexString;
	if (P[0] == '0' && (P[1] == 'x' || P[1] == 'X'))
	{
		P += 2;
	}
	uint64 Result = 0;
	for (; FChar::IsHexDigit(*P); ++P)
	{
		const TCHAR C = *P;
		const uint32 Digit = FChar::IsDigit(C) ? C - '0' : (FChar::ToLower(C) - 'a' + 10);
		Result = (Result << 4) | Digit;
	}
	return Result;
}

uint32 FParse::HexNumber(const TCHAR* HexString)
{
	return static_cast<uint32>(HexNumber64(HexString));
}
