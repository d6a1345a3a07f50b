// ParallelFor: calls a body once for every index of a range, on the task graph's worker threads with the calling
// thread helping; returns when every call has returned. Bodies must be safe to run at the same time as each other.
#pragma once

#include "CoreTypes.h"
#include "Containers/Array.h"
#include "Misc/EnumClassFlags.h"
#include "Templates/Function.h"

enum class EParallelForFlags
{
	None,
	// Runs every index on the calling thread, in order.
	ForceSingleThread = 1,
	// Hands out one index at a time, for bodies whose cost varies a lot.
	Unbalanced = 2,
	// The stand-in has no rendering thread to pump; accepted and ignored.
	PumpRenderingThread = 4,
	// The stand-in's workers have one priority; accepted and ignored.
	BackgroundPriority = 8,
};

ENUM_CLASS_FLAGS(EParallelForFlags)

namespace UE::Core::Private
{
	// How many tasks (worker tasks plus the calling thread) a loop over Num items would use; at least 1.
	CORE_API int32 ParallelForNumTasks(int32 Num, int32 MinBatchSize, EParallelForFlags Flags);

	// Calls Body(TaskIndex, Index) for every Index in [0, Num) on at most NumTasks tasks, TaskIndex < NumTasks. A task
	// runs its calls one after another, so data owned by a task index is never used by two threads at once. The
	// calling thread runs PreWork first, then takes part, and returns when every call has returned.
	CORE_API void ParallelForRun(int32 Num, int32 NumTasks, EParallelForFlags Flags, TFunctionRef<void(int32, int32)> Body, TFunctionRef<void()> PreWork);
}

inline void ParallelFor(const TCHAR* DebugName, int32 Num, int32 MinBatchSize, TFunctionRef<void(int32)> Body, EParallelForFlags Flags = EParallelForFlags::None)
{
	UE::Core::Private::ParallelForRun(Num, UE::Core::Private::ParallelForNumTasks(Num, MinBatchSize, Flags), Flags,
		[&Body](int32, int32 Index) { Body(Index); }, []() {});
}

inline void ParallelFor(int32 Num, TFunctionRef<void(int32)> Body, EParallelForFlags Flags = EParallelForFlags::None)
{
	ParallelFor(TEXT("ParallelFor Task"), Num, 1, Body, Flags);
}

inline void ParallelFor(int32 Num, TFunctionRef<void(int32)> Body, bool bForceSingleThread, bool bPumpRenderingThread = false)
{
	ParallelFor(Num, Body,
		(bForceSingleThread ? EParallelForFlags::ForceSingleThread : EParallelForFlags::None)
		| (bPumpRenderingThread ? EParallelForFlags::PumpRenderingThread : EParallelForFlags::None));
}

template <typename FunctionType>
inline void ParallelForTemplate(const TCHAR* DebugName, int32 Num, int32 MinBatchSize, const FunctionType& Body, EParallelForFlags Flags = EParallelForFlags::None)
{
	UE::Core::Private::ParallelForRun(Num, UE::Core::Private::ParallelForNumTasks(Num, MinBatchSize, Flags), Flags,
		[&Body](int32, int32 Index) { Body(Index); }, []() {});
}

template <typename FunctionType>
inline void ParallelForTemplate(int32 Num, const FunctionType& Body, EParallelForFlags Flags = EParallelForFlags::None)
{
	ParallelForTemplate(TEXT("ParallelFor Task"), Num, 1, Body, Flags);
}

// PreWork runs on the calling thread while the workers start; also when Num is 0.
inline void ParallelForWithPreWork(const TCHAR* DebugName, int32 Num, int32 MinBatchSize, TFunctionRef<void(int32)> Body, TFunctionRef<void()> CurrentThreadWorkToDoBeforeHelping, EParallelForFlags Flags = EParallelForFlags::None)
{
	UE::Core::Private::ParallelForRun(Num, UE::Core::Private::ParallelForNumTasks(Num, MinBatchSize, Flags), Flags,
		[&Body](int32, int32 Index) { Body(Index); }, CurrentThreadWorkToDoBeforeHelping);
}

inline void ParallelForWithPreWork(int32 Num, TFunctionRef<void(int32)> Body, TFunctionRef<void()> CurrentThreadWorkToDoBeforeHelping, EParallelForFlags Flags = EParallelForFlags::None)
{
	ParallelForWithPreWork(TEXT("ParallelFor Task"), Num, 1, Body, CurrentThreadWorkToDoBeforeHelping, Flags);
}

inline void ParallelForWithPreWork(int32 Num, TFunctionRef<void(int32)> Body, TFunctionRef<void()> CurrentThreadWorkToDoBeforeHelping, bool bForceSingleThread, bool bPumpRenderingThread = false)
{
	ParallelForWithPreWork(Num, Body, CurrentThreadWorkToDoBeforeHelping,
		(bForceSingleThread ? EParallelForFlags::ForceSingleThread : EParallelForFlags::None)
		| (bPumpRenderingThread ? EParallelForFlags::PumpRenderingThread : EParallelForFlags::None));
}

// The task-context variants make one context per task (OutContexts is reset to that many) and call
// Body(Context, Index) with the context of the task that runs the index: a workspace no other thread touches meanwhile.
template <typename ContextType, typename ContextAllocatorType, typename ContextConstructorType, typename FunctionType>
inline void ParallelForWithTaskContext(const TCHAR* DebugName, TArray<ContextType, ContextAllocatorType>& OutContexts, int32 Num, int32 MinBatchSize, const ContextConstructorType& ContextConstructor, const FunctionType& Body, EParallelForFlags Flags = EParallelForFlags::None)
{
	if (Num <= 0)
	{
		return;
	}
	const int32 NumContexts = UE::Core::Private::ParallelForNumTasks(Num, MinBatchSize, Flags);
	OutContexts.Reset();
	for (int32 ContextIndex = 0; ContextIndex < NumContexts; ++ContextIndex)
	{
		OutContexts.Emplace(ContextConstructor(ContextIndex, NumContexts));
	}
	UE::Core::Private::ParallelForRun(Num, NumContexts, Flags,
		[&OutContexts, &Body](int32 TaskIndex, int32 Index) { Body(OutContexts[TaskIndex], Index); }, []() {});
}

template <typename ContextType, typename ContextAllocatorType, typename FunctionType>
inline void ParallelForWithTaskContext(const TCHAR* DebugName, TArray<ContextType, ContextAllocatorType>& OutContexts, int32 Num, int32 MinBatchSize, const FunctionType& Body, EParallelForFlags Flags = EParallelForFlags::None)
{
	if (Num <= 0)
	{
		return;
	}
	const int32 NumContexts = UE::Core::Private::ParallelForNumTasks(Num, MinBatchSize, Flags);
	OutContexts.Reset();
	OutContexts.AddDefaulted(NumContexts);
	UE::Core::Private::ParallelForRun(Num, NumContexts, Flags,
		[&OutContexts, &Body](int32 TaskIndex, int32 Index) { Body(OutContexts[TaskIndex], Index); }, []() {});
}

template <typename ContextType, typename ContextAllocatorType, typename ContextConstructorType, typename FunctionType>
inline void ParallelForWithTaskContext(TArray<ContextType, ContextAllocatorType>& OutContexts, int32 Num, const ContextConstructorType& ContextConstructor, const FunctionType& Body, EParallelForFlags Flags = EParallelForFlags::None)
{
	ParallelForWithTaskContext(TEXT("ParallelFor Task"), OutContexts, Num, 1, ContextConstructor, Body, Flags);
}

template <typename ContextType, typename ContextAllocatorType, typename FunctionType>
inline void ParallelForWithTaskContext(TArray<ContextType, ContextAllocatorType>& OutContexts, int32 Num, const FunctionType& Body, EParallelForFlags Flags = EParallelForFlags::None)
{
	ParallelForWithTaskContext(TEXT("ParallelFor Task"), OutContexts, Num, 1, Body, Flags);
}
