// FCommandLine: the process's command line as one string, as the engine keeps it.
#pragma once

#include "CoreTypes.h"
#include "Containers/Array.h"
#include "Containers/UnrealString.h"

struct CORE_API FCommandLine
{
	/** Longest command line kept, in characters. */
	static constexpr int32 MaxCommandLineSize = 16384;

	/** The current command line; empty before Set. Never null. */
	static const TCHAR* Get();
	/** The command line as first set. */
	static const TCHAR* GetOriginal();
	static bool IsInitialized();
	/** Replaces the command line (the first call also sets the original); false when it was cut to the maximum size. */
	static bool Set(const TCHAR* NewCommandLine);
	/** Appends text as is (include a leading space to add a separate argument). */
	static void Append(const TCHAR* AppendString);
	/** Drops everything (for tests and restarts). */
	static void Reset();

	/**
	 * Joins program arguments into one command line. Arguments containing spaces are quoted; for "-Key=Value"
	 * arguments only the value is quoted, as the engine does.
	 */
	static FString BuildFromArgV(const TCHAR* Prefix, int32 ArgC, TCHAR* ArgV[], const TCHAR* Suffix);
	static FString BuildFromArgV(const TCHAR* Prefix, int32 ArgC, ANSICHAR* ArgV[], const TCHAR* Suffix);

	/** Splits a command line into plain tokens and switches (arguments starting with '-', given without it). */
	static void Parse(const TCHAR* CmdLine, TArray<FString>& Tokens, TArray<FString>& Switches);
};
