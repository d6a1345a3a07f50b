// Engine-wide globals and the game-thread and exit-request helpers.
#include "CoreGlobals.h"
#include "Containers/UnrealString.h"
#include "HAL/PlatformTLS.h"
#include "HAL/PlatformTime.h"
#include "Logging/CoreLogCategories.h"
#include "Logging/LogMacros.h"
#include <atomic>
#include <mutex>

uint32 GGameThreadId = FPlatformTLS::GetCurrentThreadId();
bool GIsGameThreadIdInitialized = true;
bool GIsEditor = true;
bool GIsRunning = false;
bool GIsAutomationTesting = false;
bool GIsRequestingExit = false;
uint64 GFrameCounter = 0;
double GStartTime = FPlatformTime::Seconds();

namespace
{
	std::mutex& ExitReasonMutex()
	{
		static std::mutex Mutex;
		return Mutex;
	}

	FString& ExitReason()
	{
		static FString Reason;
		return Reason;
	}
}

bool IsInGameThread()
{
	return FPlatformTLS::GetCurrentThreadId() == std::atomic_ref<uint32>(GGameThreadId).load();
}

bool IsEngineExitRequested()
{
	return std::atomic_ref<bool>(GIsRequestingExit).load();
}

void RequestEngineExit(const TCHAR* ReasonString)
{
	{
		std::lock_guard<std::mutex> Lock(ExitReasonMutex());
		ExitReason() = ReasonString ? ReasonString : TEXT("");
	}
	UE_LOG(LogCore, Log, TEXT("Engine exit requested (reason: %s)"), ReasonString ? ReasonString : TEXT(""));
	std::atomic_ref<bool>(GIsRequestingExit).store(true);
}

void RequestEngineExit(const FString& ReasonString)
{
	RequestEngineExit(*ReasonString);
}

namespace UE::Core
{
	void SetGameThread()
	{
		std::atomic_ref<uint32>(GGameThreadId).store(FPlatformTLS::GetCurrentThreadId());
		GIsGameThreadIdInitialized = true;
	}

	FString GetEngineExitReason()
	{
		std::lock_guard<std::mutex> Lock(ExitReasonMutex());
		return ExitReason();
	}

	void ResetEngineExitRequest()
	{
		{
			std::lock_guard<std::mutex> Lock(ExitReasonMutex());
			ExitReason().Empty();
		}
		std::atomic_ref<bool>(GIsRequestingExit).store(false);
	}
}
