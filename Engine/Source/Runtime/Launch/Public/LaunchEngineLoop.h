// FEngineLoop: start-up, game-thread loop and shut-down of the editor, shared by the headless editor and tests.
#pragma once

#include "CoreMinimal.h"

class UEngine;
class UClass;

class LAUNCH_API FEngineLoop
{
public:
	// Opens the project (a .uproject file or a folder holding one), reads the configuration, loads the engine
	// modules and the start-up modules of the project's plug-ins. Returns false with a reason on failure.
	bool PreInit(const FString& ProjectPath, const FString& CommandLine, FString* OutError = nullptr);
	// Creates GEngine (of the given class, UEngine by default) with its subsystems, loads post-engine-init modules
	// and broadcasts the post-engine-init event.
	bool Init(UClass* EngineClass = nullptr);
	// One frame on the game thread: posted tasks, tickers, the engine tick.
	void Tick();
	// Runs frames until an exit is requested.
	void Run();
	// Engine pre-exit, module shut-down in reverse load order, configuration flush.
	void Exit();

	// Runs frames until Condition holds or TimeoutSeconds pass; returns whether the condition held. Tasks posted to the
	// game thread between frames run as soon as they are posted.
	template <typename PredicateType>
	bool PumpUntil(PredicateType Condition, double TimeoutSeconds)
	{
		const double Deadline = NowSeconds() + TimeoutSeconds;
		while (!Condition())
		{
			if (NowSeconds() > Deadline)
			{
				return false;
			}
			if (IsFrameDue())
			{
				Tick();
			}
			else
			{
				WaitForWork();
			}
		}
		return true;
	}

	// Whether MaxFrameSeconds have passed since the last frame started.
	bool IsFrameDue() const;
	// Blocks until a task is posted to the game thread, and runs the tasks posted so far, or until the next frame is
	// due, whichever comes first.
	void WaitForWork();

	bool IsInitialized() const { return bInitialized; }
	double GetFrameTime() const { return FrameTime; }

	// Frame period of Run(), in seconds.
	double MaxFrameSeconds = 0.005;

private:
	static double NowSeconds();

	bool bPreInitialized = false;
	bool bInitialized = false;
	double LastFrameStart = 0.0;
	double FrameTime = 0.0;
};
