// FPlatformProcess: sleeping, the user's and the program's folders, the process id and opening URLs.
#pragma once

#include "CoreTypes.h"
#include "Containers/Array.h"
#include "Containers/UnrealString.h"

struct CORE_API FPlatformProcess
{
	static void Sleep(float Seconds);
	static void SleepNoStats(float Seconds);
	static void YieldThread();

	// The user's folders as UE 5.4 gives them on Linux, read from the environment at each call (the engine keeps its
	// first answers for the process; tests change $HOME and $TMPDIR between cases): the home folder
	// ($HOME, else the account's) and the temporary folder ($TMPDIR as set, else /var/tmp) without a trailing "/";
	// the documents folder and the settings folder (<home>/.config/Epic/ for both settings queries; $XDG_CONFIG_HOME
	// plays no part) with one.
	static const TCHAR* UserHomeDir();
	static const TCHAR* UserDir();
	static const TCHAR* UserSettingsDir();
	static const TCHAR* UserTempDir();
	static const TCHAR* ApplicationSettingsDir();

	// Full path of the running program.
	static const TCHAR* ExecutablePath();
	static const TCHAR* ExecutableName(bool bRemoveExtension = true);
	// Folder of the running program, with a trailing "/".
	static const TCHAR* BaseDir();
	static const TCHAR* ComputerName();
	static const TCHAR* UserName(bool bOnlyAlphaNumeric = true);
	static uint32 GetCurrentProcessId();

	// Only web and mail URLs may be launched.
	static bool CanLaunchURL(const TCHAR* URL);
	// Records the URL (with Parms appended after a space) and, when the environment variable
	// Z9_LAUNCH_URL_COMMAND names a program, runs that program with the URL as its argument.
	static void LaunchURL(const TCHAR* URL, const TCHAR* Parms, FString* Error);

	// Every URL given to LaunchURL since the start or the last reset, oldest first.
	UE_STANDIN_ONLY static TArray<FString> GetLaunchedURLsForTesting();
	UE_STANDIN_ONLY static void ResetLaunchedURLsForTesting();
};
