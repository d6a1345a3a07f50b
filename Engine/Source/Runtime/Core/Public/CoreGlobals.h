// Engine-wide globals: the game thread's id, editor and exit flags, the frame counter.
#pragma once

#include "CoreTypes.h"

class FString;

// Id of the game thread: the thread that loaded Core, unless the host names another with UE::Core::SetGameThread().
extern CORE_API uint32 GGameThreadId;
extern CORE_API bool GIsGameThreadIdInitialized;
// The stand-in always runs as the editor.
extern CORE_API bool GIsEditor;
extern CORE_API bool GIsRunning;
extern CORE_API bool GIsAutomationTesting;
// Set by RequestEngineExit; read it through IsEngineExitRequested().
extern CORE_API bool GIsRequestingExit;
// Frames completed by the host's loop.
extern CORE_API uint64 GFrameCounter;
// FPlatformTime::Seconds() when Core was loaded.
extern CORE_API double GStartTime;

// True on the game thread.
CORE_API bool IsInGameThread();

CORE_API bool IsEngineExitRequested();
CORE_API void RequestEngineExit(const TCHAR* ReasonString);
CORE_API void RequestEngineExit(const FString& ReasonString);

namespace UE::Core
{
	// Makes the calling thread the game thread.
	UE_STANDIN_ONLY CORE_API void SetGameThread();
	// The reason given to the last RequestEngineExit, or an empty string.
	UE_STANDIN_ONLY CORE_API FString GetEngineExitReason();
	// Clears an exit request, so that one process can start the engine loop again (tests).
	UE_STANDIN_ONLY CORE_API void ResetEngineExitRequest();
}
