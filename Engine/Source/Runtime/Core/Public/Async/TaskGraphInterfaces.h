// ENamedThreads and a small FTaskGraphInterface: the game thread plus a pool of worker threads.
#pragma once

#include "CoreTypes.h"
#include "Async/GameThreadTaskQueue.h"

namespace ENamedThreads
{
	enum Type : int32
	{
		UnusedAnchor = -1,
		RHIThread = 0,
		GameThread = 1,
		ActualRenderingThread = 2,
		AnyThread = 0xff,

		MainQueue = 0x000,
		LocalQueue = 0x100,
		NumQueues = 2,
		ThreadIndexMask = 0xff,
		QueueIndexMask = 0x100,
		QueueIndexShift = 8,

		NormalTaskPriority = 0x000,
		HighTaskPriority = 0x200,
		NumTaskPriorities = 2,
		TaskPriorityMask = 0x200,
		TaskPriorityShift = 9,

		NormalThreadPriority = 0x000,
		HighThreadPriority = 0x400,
		BackgroundThreadPriority = 0x800,
		NumThreadPriorities = 3,
		ThreadPriorityMask = 0xC00,
		ThreadPriorityShift = 10,

		GameThread_Local = GameThread | LocalQueue,
		ActualRenderingThread_Local = ActualRenderingThread | LocalQueue,
		AnyHiPriThreadNormalTask = AnyThread | HighThreadPriority | NormalTaskPriority,
		AnyHiPriThreadHiPriTask = AnyThread | HighThreadPriority | HighTaskPriority,
		AnyNormalThreadNormalTask = AnyThread | NormalThreadPriority | NormalTaskPriority,
		AnyNormalThreadHiPriTask = AnyThread | NormalThreadPriority | HighTaskPriority,
		AnyBackgroundThreadNormalTask = AnyThread | BackgroundThreadPriority | NormalTaskPriority,
		AnyBackgroundHiPriTask = AnyThread | BackgroundThreadPriority | HighTaskPriority,
	};

	FORCEINLINE Type GetThreadIndex(Type ThreadAndIndex)
	{
		return static_cast<Type>(ThreadAndIndex & ThreadIndexMask);
	}
}

class CORE_API FTaskGraphInterface
{
public:
	static FTaskGraphInterface& Get();
	static bool IsRunning() { return true; }

	// GameThread on the game thread, AnyThread elsewhere.
	ENamedThreads::Type GetCurrentThreadIfKnown(bool bLocalQueue = false);
	bool IsThreadProcessingTasks(ENamedThreads::Type ThreadToCheck);
	// On the game thread, runs the tasks posted to it so far.
	void ProcessThreadUntilIdle(ENamedThreads::Type CurrentThread);
	int32 GetNumWorkerThreads();
};
