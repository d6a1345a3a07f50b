// FPlatformMisc: environment variables, exit requests, core counts and other platform queries.
#pragma once

#include "CoreTypes.h"
#include "Containers/UnrealString.h"

struct FGuid;

struct CORE_API FPlatformMisc
{
	// The variable's value, or an empty string when it is not set.
	static FString GetEnvironmentVariable(const TCHAR* VariableName);
	// Sets the variable; an empty or null value removes it.
	static void SetEnvironmentVar(const TCHAR* VariableName, const TCHAR* Value);

	// Force ends the process at once; otherwise the engine loop is asked to exit.
	static void RequestExit(bool Force, const TCHAR* CallSite = nullptr);
	static void RequestExitWithStatus(bool Force, uint8 ReturnCode, const TCHAR* CallSite = nullptr);

	static int32 NumberOfCores();
	static int32 NumberOfCoresIncludingHyperthreads();
	static int32 NumberOfWorkerThreadsToSpawn();

	static void CreateGuid(FGuid& Result);
	static void LowLevelOutputDebugString(const TCHAR* Message);
	static bool IsDebuggerPresent();
	static FString GetDefaultLocale();
	static FString GetDefaultLanguage();
	UE_STANDIN_ONLY static const TCHAR* GetPlatformName() { return TEXT("Linux"); }
	static void MemoryBarrier();
};
