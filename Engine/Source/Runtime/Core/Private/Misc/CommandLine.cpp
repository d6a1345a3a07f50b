// FCommandLine: storage and building of the process command line.
#include "Misc/CommandLine.h"
#include "Containers/StringConv.h"
#include "Misc/Parse.h"

#include <mutex>

namespace
{
	std::mutex GCommandLineMutex;
	TCHAR GCmdLine[FCommandLine::MaxCommandLineSize] = {};
	TCHAR GOriginalCmdLine[FCommandLine::MaxCommandLineSize] = {};
	bool GIsCommandLineInitialized = false;

	// Copies as much as fits; returns false when the text had to be cut.
	bool CopyInto(TCHAR* Dest, const TCHAR* Source, int32 Offset = 0)
	{
		int32 Index = Offset;
		for (const TCHAR* P = Source ? Source : TEXT(""); *P; ++P)
		{
			if (Index >= FCommandLine::MaxCommandLineSize - 1)
			{
				Dest[Index] = 0;
				return false;
			}
			Dest[Index++] = *P;
		}
		Dest[Index] = 0;
		return true;
	}

	FString QuoteArgument(const FString& Arg)
	{
		if (!Arg.Contains(TEXT(" ")) && !Arg.Contains(TEXT("\t")))
		{
			return Arg;
		}
		if (Arg.StartsWith(TEXT("\"")))
		{
			return Arg;
		}
		int32 Equals = INDEX_NONE;
		if (Arg.FindChar('=', Equals) && !Arg.Left(Equals).Contains(TEXT(" ")))
		{
			return Arg.Left(Equals + 1) + TEXT("\"") + Arg.Mid(Equals + 1) + TEXT("\"");
		}
		return TEXT("\"") + Arg + TEXT("\"");
	}

	template <typename CharType>
	FString BuildFromArgs(const TCHAR* Prefix, int32 ArgC, CharType* ArgV[], const TCHAR* Suffix)
	{
		TArray<FString> Parts;
		if (Prefix && *Prefix)
		{
			Parts.Add(Prefix);
		}
		for (int32 Index = 1; Index < ArgC; ++Index)
		{
			if (!ArgV || !ArgV[Index])
			{
				continue;
			}
			if constexpr (std::is_same_v<CharType, ANSICHAR>)
			{
				Parts.Add(QuoteArgument(FString(UTF8_TO_TCHAR(ArgV[Index]))));
			}
			else
			{
				Parts.Add(QuoteArgument(FString(ArgV[Index])));
			}
		}
		if (Suffix && *Suffix)
		{
			Parts.Add(Suffix);
		}
		return FString::Join(Parts, TEXT(" "));
	}
}

const TCHAR* FCommandLine::Get()
{
	return GCmdLine;
}

const TCHAR* FCommandLine::GetOriginal()
{
	return GOriginalCmdLine;
}

bool FCommandLine::IsInitialized()
{
	std::lock_guard<std::mutex> Lock(GCommandLineMutex);
	return GIsCommandLineInitialized;
}

bool FCommandLine::Set(const TCHAR* NewCommandLine)
{
	std::lock_guard<std::mutex> Lock(GCommandLineMutex);
	if (!GIsCommandLineInitialized)
	{
		CopyInto(GOriginalCmdLine, NewCommandLine);
	}
	GIsCommandLineInitialized = true;
	return CopyInto(GCmdLine, NewCommandLine);
}

void FCommandLine::Append(const TCHAR* AppendString)
{
	std::lock_guard<std::mutex> Lock(GCommandLineMutex);
	CopyInto(GCmdLine, AppendString, FCString::Strlen(GCmdLine));
}

void FCommandLine::Reset()
{
	std::lock_guard<std::mutex> Lock(GCommandLineMutex);
	GCmdLine[0] = 0;
	GOriginalCmdLine[0] = 0;
	GIsCommandLineInitialized = false;
}

FString FCommandLine::BuildFromArgV(const TCHAR* Prefix, int32 ArgC, TCHAR* ArgV[], const TCHAR* Suffix)
{
	return BuildFromArgs(Prefix, ArgC, ArgV, Suffix);
}

FString FCommandLine::BuildFromArgV(const TCHAR* Prefix, int32 ArgC, ANSICHAR* ArgV[], const TCHAR* Suffix)
{
	return BuildFromArgs(Prefix, ArgC, ArgV, Suffix);
}

void FCommandLine::Parse(const TCHAR* CmdLine, TArray<FString>& Tokens, TArray<FString>& Switches)
{
	const TCHAR* Stream = CmdLine ? CmdLine : TEXT("");
	FString Token;
	while (FParse::Token(Stream, Token, false))
	{
		if (Token.StartsWith(TEXT("-")))
		{
			Switches.Add(Token.Mid(1));
		}
		else
		{
			Tokens.Add(Token);
		}
	}
}
