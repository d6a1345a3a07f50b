// FApp: the running application's project name, mode flags and frame timing.
#pragma once

#include "CoreTypes.h"
#include "Containers/UnrealString.h"
#include "Misc/Guid.h"

class CORE_API FApp
{
public:
	// The project's name as the host set it; empty until then.
	static const TCHAR* GetProjectName();
	static void SetProjectName(const TCHAR* InProjectName);
	static bool HasProjectName();
	// The program's name.
	static FString GetName() { return FString(TEXT("UnrealEditor")); }
	static FString GetBranchName();
	static const TCHAR* GetBuildVersion();
	static FGuid GetSessionId();
	static FGuid GetInstanceId();

	static bool IsGame() { return false; }
	static bool IsEngineInstalled() { return false; }
	static bool CanEverRender() { return true; }
	// True with -unattended on the command line or after SetUnattended(true): no dialogs may wait for a user.
	static bool IsUnattended();
	UE_STANDIN_ONLY static void SetUnattended(bool bInUnattended);
	static bool IsBenchmarking() { return false; }
	static bool UseFixedTimeStep() { return false; }
	static bool ShouldUseThreadingForPerformance() { return true; }

	static double GetCurrentTime();
	static void SetCurrentTime(double Seconds);
	static double GetLastTime();
	// Moves the current time into the last time.
	static void UpdateLastTime();
	static double GetDeltaTime();
	static void SetDeltaTime(double Seconds);
	static double GetIdleTime();
	static void SetIdleTime(double Seconds);
	static double GetFixedDeltaTime() { return 1.0 / 30.0; }
};
