// AsyncTask and Async: run work on the game thread (through its queue) or on worker threads.
#pragma once

#include "CoreTypes.h"
#include "Async/Future.h"
#include "Async/GameThreadTaskQueue.h"
#include "Async/TaskGraphInterfaces.h"
#include "Templates/Function.h"
#include <type_traits>

enum class EAsyncExecution
{
	TaskGraph,
	TaskGraphMainThread,
	Thread,
	ThreadIfForkSafe,
	ThreadPool,
	LargeThreadPool,
};

// GameThread tasks are queued and run by the game thread's loop; any other thread type runs on a worker thread.
CORE_API void AsyncTask(ENamedThreads::Type Thread, TUniqueFunction<void()> Function);

namespace UE::Core::Private
{
	CORE_API void DispatchAsync(EAsyncExecution Execution, TUniqueFunction<void()> Function);
}

// Runs Callable as Execution says and returns a future of its result; CompletionCallback runs right after.
template <typename CallableType>
auto Async(EAsyncExecution Execution, CallableType&& Callable, TUniqueFunction<void()> CompletionCallback = nullptr)
	-> TFuture<std::invoke_result_t<std::decay_t<CallableType>&>>
{
	using ResultType = std::invoke_result_t<std::decay_t<CallableType>&>;
	TPromise<ResultType> Promise(MoveTemp(CompletionCallback));
	TFuture<ResultType> Future = Promise.GetFuture();
	UE::Core::Private::DispatchAsync(Execution,
		[Function = std::decay_t<CallableType>(Forward<CallableType>(Callable)), Promise = MoveTemp(Promise)]() mutable
		{
			if constexpr (std::is_void_v<ResultType>)
			{
				Function();
				Promise.SetValue();
			}
			else
			{
				Promise.SetValue(Function());
			}
		});
	return Future;
}
