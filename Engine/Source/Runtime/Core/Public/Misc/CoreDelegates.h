// FCoreDelegates: engine-wide events that the host broadcasts (engine start and exit, frame begin and end).
#pragma once

#include "CoreTypes.h"
#include "Delegates/Delegate.h"

class CORE_API FCoreDelegates
{
public:
	// After the engine and every module that loads at startup are up.
	static FSimpleMulticastDelegate OnPostEngineInit;
	// Before the engine starts shutting down (modules still loaded).
	static FSimpleMulticastDelegate OnEnginePreExit;
	// Before modules are shut down.
	static FSimpleMulticastDelegate OnPreExit;
	// When the application exits.
	static FSimpleMulticastDelegate OnExit;
	// At the start and the end of every frame of the game thread's loop.
	static FSimpleMulticastDelegate OnBeginFrame;
	static FSimpleMulticastDelegate OnEndFrame;
	// When the engine loop has finished starting, after OnPostEngineInit.
	static FSimpleMulticastDelegate OnFEngineLoopInitComplete;
};
