// ParallelFor's scheduling: batches of indices handed out through an atomic counter to worker tasks of the task
// graph's pool and to the calling thread.
#include "Async/ParallelFor.h"
#include "Async/Async.h"
#include "HAL/PlatformMisc.h"
#include "Misc/App.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>

namespace
{
	// Set while a thread runs a ParallelFor worker task: a nested loop started there does not count its thread twice.
	thread_local bool GIsParallelForWorker = false;

	struct FParallelForState
	{
		FParallelForState(int32 InNum, int32 InBatchSize, TFunctionRef<void(int32, int32)> InBody)
			: Num(InNum), BatchSize(InBatchSize), NumBatches((InNum + InBatchSize - 1) / InBatchSize), Body(InBody)
		{
			BatchesLeft.store(NumBatches, std::memory_order_relaxed);
		}

		const int32 Num;
		const int32 BatchSize;
		const int32 NumBatches;
		// Refers to the caller's body, which lives until BatchesLeft is 0; a task never calls it after taking no batch.
		const TFunctionRef<void(int32, int32)> Body;
		std::atomic<int32> NextBatch{0};
		std::atomic<int32> BatchesLeft{0};
		std::mutex Mutex;
		std::condition_variable Finished;
	};

	// Runs batches until none is left to take.
	void RunBatches(FParallelForState& State, int32 TaskIndex)
	{
		for (;;)
		{
			const int32 Batch = State.NextBatch.fetch_add(1, std::memory_order_relaxed);
			if (Batch >= State.NumBatches)
			{
				return;
			}
			const int32 First = Batch * State.BatchSize;
			const int32 Last = std::min(First + State.BatchSize, State.Num);
			for (int32 Index = First; Index < Last; ++Index)
			{
				State.Body(TaskIndex, Index);
			}
			// Release: what the batch wrote is visible to the caller once it sees the count reach 0.
			if (State.BatchesLeft.fetch_sub(1, std::memory_order_acq_rel) == 1)
			{
				std::lock_guard<std::mutex> Lock(State.Mutex);
				State.Finished.notify_all();
			}
		}
	}
}

namespace UE::Core::Private
{
	int32 ParallelForNumTasks(int32 Num, int32 MinBatchSize, EParallelForFlags Flags)
	{
		int32 NumTasks = 0;
		if (Num > 1 && !EnumHasAnyFlags(Flags, EParallelForFlags::ForceSingleThread) && FApp::ShouldUseThreadingForPerformance())
		{
			const int32 Batch = std::max(MinBatchSize, 1);
			NumTasks = std::min(FTaskGraphInterface::Get().GetNumWorkerThreads(), (Num + Batch / 2) / Batch);
		}
		if (!GIsParallelForWorker)
		{
			// The calling thread takes part.
			++NumTasks;
		}
		NumTasks = std::min(NumTasks, FPlatformMisc::NumberOfCoresIncludingHyperthreads());
		return std::max(NumTasks, 1);
	}

	void ParallelForRun(int32 Num, int32 NumTasks, EParallelForFlags Flags, TFunctionRef<void(int32, int32)> Body, TFunctionRef<void()> PreWork)
	{
		check(Num >= 0);
		if (NumTasks <= 1 || Num <= 1)
		{
			PreWork();
			for (int32 Index = 0; Index < Num; ++Index)
			{
				Body(0, Index);
			}
			return;
		}

		// Balanced loops cut the range into a few batches per task; unbalanced ones hand out single indices.
		const int32 BatchSize = EnumHasAnyFlags(Flags, EParallelForFlags::Unbalanced) ? 1 : std::max(1, Num / (NumTasks * 4));
		std::shared_ptr<FParallelForState> State = std::make_shared<FParallelForState>(Num, BatchSize, Body);
		const int32 NumWorkers = std::min(NumTasks - 1, State->NumBatches - 1);
		for (int32 Worker = 0; Worker < NumWorkers; ++Worker)
		{
			AsyncTask(ENamedThreads::AnyThread, [State, Worker]()
			{
				GIsParallelForWorker = true;
				RunBatches(*State, Worker);
				GIsParallelForWorker = false;
			});
		}

		PreWork();
		// The calling thread uses the last task index.
		RunBatches(*State, NumTasks - 1);
		std::unique_lock<std::mutex> Lock(State->Mutex);
		State->Finished.wait(Lock, [&State]() { return State->BatchesLeft.load(std::memory_order_acquire) == 0; });
	}
}
