// The game thread's task queue, the worker thread pool, AsyncTask and FTaskGraphInterface.
#include "Async/Async.h"
#include "CoreGlobals.h"
#include "HAL/PlatformMisc.h"
#include <chrono>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

// ---------------------------------------------------------------------------------------------------------------
// Game thread queue

struct FGameThreadTaskQueue::FImpl
{
	mutable std::mutex Mutex;
	mutable std::condition_variable Condition;
	std::deque<TUniqueFunction<void()>> Tasks;
};

FGameThreadTaskQueue::FGameThreadTaskQueue() : Impl(new FImpl())
{
}

FGameThreadTaskQueue::~FGameThreadTaskQueue()
{
	delete Impl;
}

FGameThreadTaskQueue& FGameThreadTaskQueue::Get()
{
	// Never destroyed, so that worker threads still running at exit can post safely.
	static FGameThreadTaskQueue* Queue = new FGameThreadTaskQueue();
	return *Queue;
}

void FGameThreadTaskQueue::Enqueue(TUniqueFunction<void()> Task)
{
	if (!Task)
	{
		return;
	}
	{
		std::lock_guard<std::mutex> Lock(Impl->Mutex);
		Impl->Tasks.push_back(MoveTemp(Task));
	}
	Impl->Condition.notify_all();
}

int32 FGameThreadTaskQueue::ProcessAll()
{
	if (!ensureMsgf(IsInGameThread(), TEXT("FGameThreadTaskQueue::ProcessAll must run on the game thread")))
	{
		return 0;
	}
	std::deque<TUniqueFunction<void()>> Batch;
	{
		std::lock_guard<std::mutex> Lock(Impl->Mutex);
		Batch.swap(Impl->Tasks);
	}
	int32 Count = 0;
	for (TUniqueFunction<void()>& Task : Batch)
	{
		Task();
		++Count;
	}
	return Count;
}

int32 FGameThreadTaskQueue::DiscardAll()
{
	std::deque<TUniqueFunction<void()>> Dropped;
	{
		std::lock_guard<std::mutex> Lock(Impl->Mutex);
		Dropped.swap(Impl->Tasks);
	}
	// Destroyed outside the lock: a task's captures may post again while they are released.
	const int32 Count = static_cast<int32>(Dropped.size());
	Dropped.clear();
	return Count;
}

int32 FGameThreadTaskQueue::NumPending() const
{
	std::lock_guard<std::mutex> Lock(Impl->Mutex);
	return static_cast<int32>(Impl->Tasks.size());
}

bool FGameThreadTaskQueue::WaitForTasks(double TimeoutSeconds) const
{
	std::unique_lock<std::mutex> Lock(Impl->Mutex);
	return Impl->Condition.wait_for(Lock, std::chrono::duration<double>(TimeoutSeconds > 0.0 ? TimeoutSeconds : 0.0),
		[this]() { return !Impl->Tasks.empty(); });
}

// ---------------------------------------------------------------------------------------------------------------
// Worker pool: a few threads that grow in number while every one is busy, so blocking tasks cannot starve others.

namespace
{
	class FWorkerPool
	{
	public:
		// Never destroyed, so that tasks still running at exit may post more work safely.
		static FWorkerPool& Get()
		{
			static FWorkerPool* Pool = new FWorkerPool();
			return *Pool;
		}

		void Enqueue(TUniqueFunction<void()> Task)
		{
			std::lock_guard<std::mutex> Lock(State->Mutex);
			if (State->bStopping)
			{
				return;
			}
			State->Tasks.push_back(MoveTemp(Task));
			// Every queued task has an idle worker waiting for it, up to the limit; a new worker counts as idle.
			if (static_cast<int32>(State->Tasks.size()) > State->IdleWorkers && static_cast<int32>(Threads.size()) < MaxWorkers)
			{
				++State->IdleWorkers;
				++State->LiveWorkers;
				Threads.emplace_back([SharedState = State]() { WorkerLoop(SharedState); });
			}
			State->Condition.notify_one();
		}

		int32 NumWorkers()
		{
			std::lock_guard<std::mutex> Lock(State->Mutex);
			return static_cast<int32>(Threads.size());
		}

		// At exit: queued tasks are dropped and running ones get a short time to finish; later tasks are ignored.
		void Shutdown()
		{
			{
				std::lock_guard<std::mutex> Lock(State->Mutex);
				State->bStopping = true;
				State->Tasks.clear();
			}
			State->Condition.notify_all();
			{
				std::unique_lock<std::mutex> Lock(State->Mutex);
				State->Finished.wait_for(Lock, std::chrono::seconds(2), [this]() { return State->LiveWorkers == 0; });
			}
			for (std::thread& Thread : Threads)
			{
				Thread.detach();
			}
		}

	private:
		struct FState
		{
			std::mutex Mutex;
			std::condition_variable Condition;
			std::condition_variable Finished;
			std::deque<TUniqueFunction<void()>> Tasks;
			int32 IdleWorkers = 0;
			int32 LiveWorkers = 0;
			bool bStopping = false;
		};

		static void WorkerLoop(std::shared_ptr<FState> SharedState)
		{
			FState& S = *SharedState;
			std::unique_lock<std::mutex> Lock(S.Mutex);
			while (true)
			{
				S.Condition.wait(Lock, [&S]() { return S.bStopping || !S.Tasks.empty(); });
				if (S.bStopping)
				{
					break;
				}
				TUniqueFunction<void()> Task = MoveTemp(S.Tasks.front());
				S.Tasks.pop_front();
				--S.IdleWorkers;
				Lock.unlock();
				Task();
				Task.Reset();
				Lock.lock();
				++S.IdleWorkers;
			}
			--S.IdleWorkers;
			--S.LiveWorkers;
			S.Finished.notify_all();
		}

		FWorkerPool() = default;

		static constexpr int32 MaxWorkers = 64;
		std::shared_ptr<FState> State = std::make_shared<FState>();
		std::vector<std::thread> Threads;
	};

	struct FWorkerPoolShutdown
	{
		~FWorkerPoolShutdown() { FWorkerPool::Get().Shutdown(); }
	} GWorkerPoolShutdown;
}

void AsyncTask(ENamedThreads::Type Thread, TUniqueFunction<void()> Function)
{
	if (ENamedThreads::GetThreadIndex(Thread) == ENamedThreads::GameThread)
	{
		FGameThreadTaskQueue::Get().Enqueue(MoveTemp(Function));
	}
	else
	{
		FWorkerPool::Get().Enqueue(MoveTemp(Function));
	}
}

namespace UE::Core::Private
{
	void DispatchAsync(EAsyncExecution Execution, TUniqueFunction<void()> Function)
	{
		if (Execution == EAsyncExecution::TaskGraphMainThread)
		{
			FGameThreadTaskQueue::Get().Enqueue(MoveTemp(Function));
		}
		else
		{
			FWorkerPool::Get().Enqueue(MoveTemp(Function));
		}
	}
}

// ---------------------------------------------------------------------------------------------------------------
// FTaskGraphInterface

FTaskGraphInterface& FTaskGraphInterface::Get()
{
	static FTaskGraphInterface Instance;
	return Instance;
}

ENamedThreads::Type FTaskGraphInterface::GetCurrentThreadIfKnown(bool bLocalQueue)
{
	if (IsInGameThread())
	{
		return bLocalQueue ? ENamedThreads::GameThread_Local : ENamedThreads::GameThread;
	}
	return ENamedThreads::AnyThread;
}

bool FTaskGraphInterface::IsThreadProcessingTasks(ENamedThreads::Type ThreadToCheck)
{
	return ENamedThreads::GetThreadIndex(ThreadToCheck) == ENamedThreads::GameThread;
}

void FTaskGraphInterface::ProcessThreadUntilIdle(ENamedThreads::Type CurrentThread)
{
	if (ENamedThreads::GetThreadIndex(CurrentThread) == ENamedThreads::GameThread && IsInGameThread())
	{
		FGameThreadTaskQueue::Get().ProcessAll();
	}
}

int32 FTaskGraphInterface::GetNumWorkerThreads()
{
	return FPlatformMisc::NumberOfWorkerThreadsToSpawn();
}
