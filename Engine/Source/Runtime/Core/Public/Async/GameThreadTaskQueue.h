// FGameThreadTaskQueue: the queue of tasks posted to the game thread, drained by the host's loop (and by tests).
#pragma once

#include "CoreTypes.h"
#include "Templates/Function.h"

class CORE_API FGameThreadTaskQueue
{
public:
	static FGameThreadTaskQueue& Get();

	// Thread-safe.
	void Enqueue(TUniqueFunction<void()> Task);
	// Runs, on the game thread, every task posted before the call, oldest first; tasks that they post wait for
	// the next call. Returns how many ran. Called on another thread it runs nothing and returns 0.
	int32 ProcessAll();
	int32 NumPending() const;
	// Destroys every pending task without running it (at exit, when the game thread runs no more frames).
	// Returns how many were dropped.
	int32 DiscardAll();
	// Blocks until a task is pending or the time is up; true when a task is pending.
	bool WaitForTasks(double TimeoutSeconds) const;

private:
	FGameThreadTaskQueue();
	~FGameThreadTaskQueue();
	FGameThreadTaskQueue(const FGameThreadTaskQueue&) = delete;
	FGameThreadTaskQueue& operator=(const FGameThreadTaskQueue&) = delete;

	struct FImpl;
	FImpl* Impl;
};
