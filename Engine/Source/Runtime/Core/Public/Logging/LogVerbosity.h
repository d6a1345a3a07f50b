// ELogVerbosity: the levels of log output, from Fatal (always shown) to VeryVerbose, and their names.
#pragma once

#include "CoreTypes.h"

namespace ELogVerbosity
{
	enum Type : uint8
	{
		NoLogging = 0,
		Fatal,
		Error,
		Warning,
		Display,
		Log,
		Verbose,
		VeryVerbose,
		All = VeryVerbose,
		NumVerbosity,
		VerbosityMask = 0xf,
		SetColor = 0x40,
		BreakOnLog = 0x80,
	};
}

static_assert(ELogVerbosity::NumVerbosity - 1 < ELogVerbosity::VerbosityMask, "Bad verbosity mask.");

class FString;

// The level's name as the engine prints it: "NoLogging", "Fatal", "Error", "Warning", "Display", "Log", "Verbose", "VeryVerbose".
CORE_API const TCHAR* ToString(ELogVerbosity::Type Verbosity);

// Parses a level name, ignoring case ("Verbose", "veryverbose", "all", "none", "off"); unknown names give NoLogging.
CORE_API ELogVerbosity::Type ParseLogVerbosityFromString(const FString& String);

// Parses a level name; returns false (and leaves OutVerbosity alone) when the name is not a level.
UE_STANDIN_ONLY CORE_API bool TryParseLogVerbosity(const TCHAR* String, ELogVerbosity::Type& OutVerbosity);

// Verbosity levels compiled into every build; lower levels than this are removed at compile time.
#define COMPILED_IN_MINIMUM_VERBOSITY VeryVerbose
