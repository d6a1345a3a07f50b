#include "Async/Async.h"
#include "Async/TaskGraphInterfaces.h"
#include "Containers/UnrealString.h"
#include "CoreGlobals.h"
#include "HAL/CriticalSection.h"
#include "HAL/ThreadSafeCounter.h"
#include "HAL/ThreadSafeBool.h"
#include "Templates/SharedPointer.h"

#include <gtest/gtest.h>
#include <atomic>
#include <future>
#include <vector>

namespace
{
	// Pumps the game thread's queue until Condition holds, waiting for posted tasks at most TimeoutSeconds.
	template <typename PredicateType>
	bool PumpUntil(PredicateType Condition, double TimeoutSeconds = 20.0)
	{
		const auto Deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(TimeoutSeconds);
		while (!Condition())
		{
			if (std::chrono::steady_clock::now() > Deadline)
			{
				return false;
			}
			FGameThreadTaskQueue::Get().WaitForTasks(0.05);
			FGameThreadTaskQueue::Get().ProcessAll();
		}
		return true;
	}

	// Runs whatever earlier tests left in the queue.
	void DrainQueue()
	{
		while (FGameThreadTaskQueue::Get().ProcessAll() > 0)
		{
		}
	}
}

TEST(AsyncTaskTest, WorkerPostsBackToTheGameThread)
{
	DrainQueue();
	ASSERT_TRUE(IsInGameThread());
	std::atomic<int32> WorkerState{0};  // 1: ran off the game thread, 2: ran on it (wrong)
	bool bRanOnGameThread = false;
	bool bInGameThreadThere = false;
	AsyncTask(ENamedThreads::AnyBackgroundThreadNormalTask, [&]()
	{
		WorkerState = IsInGameThread() ? 2 : 1;
		AsyncTask(ENamedThreads::GameThread, [&]()
		{
			bInGameThreadThere = IsInGameThread();
			bRanOnGameThread = true;
		});
	});
	ASSERT_TRUE(PumpUntil([&]() { return bRanOnGameThread; }));
	EXPECT_EQ(WorkerState.load(), 1);
	EXPECT_TRUE(bInGameThreadThere);
}

TEST(AsyncTaskTest, GameThreadTasksWaitForTheLoopAndRunInOrder)
{
	DrainQueue();
	std::vector<int32> Order;
	for (int32 i = 0; i < 50; ++i)
	{
		AsyncTask(ENamedThreads::GameThread, [&Order, i]() { Order.push_back(i); });
	}
	EXPECT_TRUE(Order.empty());
	EXPECT_EQ(FGameThreadTaskQueue::Get().NumPending(), 50);
	EXPECT_EQ(FGameThreadTaskQueue::Get().ProcessAll(), 50);
	ASSERT_EQ(Order.size(), 50u);
	for (int32 i = 0; i < 50; ++i)
	{
		EXPECT_EQ(Order[i], i);
	}
	EXPECT_EQ(FGameThreadTaskQueue::Get().NumPending(), 0);
}

TEST(AsyncTaskTest, TasksPostedWhileProcessingRunInTheNextCall)
{
	DrainQueue();
	int32 Inner = 0;
	AsyncTask(ENamedThreads::GameThread, [&Inner]()
	{
		AsyncTask(ENamedThreads::GameThread, [&Inner]() { ++Inner; });
	});
	EXPECT_EQ(FGameThreadTaskQueue::Get().ProcessAll(), 1);
	EXPECT_EQ(Inner, 0);
	EXPECT_EQ(FGameThreadTaskQueue::Get().NumPending(), 1);
	EXPECT_EQ(FGameThreadTaskQueue::Get().ProcessAll(), 1);
	EXPECT_EQ(Inner, 1);
}

TEST(AsyncTaskTest, ManyWorkersPostingConcurrently)
{
	DrainQueue();
	int32 Received = 0;
	std::atomic<int32> OffGameThread{0};
	for (int32 w = 0; w < 8; ++w)
	{
		AsyncTask(ENamedThreads::AnyThread, [&]()
		{
			if (!IsInGameThread()) ++OffGameThread;
			for (int32 i = 0; i < 100; ++i)
			{
				AsyncTask(ENamedThreads::GameThread, [&Received]() { ++Received; });
			}
		});
	}
	ASSERT_TRUE(PumpUntil([&]() { return Received == 800; }));
	EXPECT_EQ(OffGameThread.load(), 8);
}

TEST(AsyncTaskTest, BlockingWorkerTasksDoNotStarveOthers)
{
	// Each task waits for the next one to start, so they only finish when all run at once.
	constexpr int32 Count = 12;
	std::vector<std::promise<void>> Started(Count);
	std::vector<std::future<void>> StartedFutures;
	for (std::promise<void>& P : Started) StartedFutures.push_back(P.get_future());
	std::atomic<int32> Finished{0};
	for (int32 i = 0; i < Count; ++i)
	{
		AsyncTask(ENamedThreads::AnyThread, [&, i]()
		{
			Started[i].set_value();
			if (i + 1 < Count && StartedFutures[i + 1].wait_for(std::chrono::seconds(20)) != std::future_status::ready)
			{
				return;
			}
			++Finished;
		});
	}
	for (std::future<void>& F : StartedFutures)
	{
		ASSERT_EQ(F.wait_for(std::chrono::seconds(20)), std::future_status::ready);
	}
	ASSERT_TRUE(PumpUntil([&]() { return Finished.load() == Count; }));
}

TEST(AsyncTaskTest, ProcessAllOffTheGameThreadRunsNothing)
{
	DrainQueue();
	bool bRan = false;
	AsyncTask(ENamedThreads::GameThread, [&bRan]() { bRan = true; });
	int32 RunElsewhere = -1;
	std::thread([&RunElsewhere]() { RunElsewhere = FGameThreadTaskQueue::Get().ProcessAll(); }).join();
	EXPECT_EQ(RunElsewhere, 0);
	EXPECT_FALSE(bRan);
	FGameThreadTaskQueue::Get().ProcessAll();
	EXPECT_TRUE(bRan);
}

TEST(AsyncTest, FuturesCarryResultsAndContinuations)
{
	DrainQueue();
	TFuture<int32> Pooled = Async(EAsyncExecution::ThreadPool, []() { return IsInGameThread() ? -1 : 42; });
	EXPECT_EQ(Pooled.Get(), 42);

	bool bCompleted = false;
	TFuture<FString> OnGame = Async(EAsyncExecution::TaskGraphMainThread, []() { return FString(TEXT("game")); }, [&bCompleted]() { bCompleted = true; });
	EXPECT_FALSE(OnGame.IsReady());
	FGameThreadTaskQueue::Get().ProcessAll();
	ASSERT_TRUE(OnGame.IsReady());
	EXPECT_TRUE(bCompleted);
	EXPECT_EQ(ToUtf8(OnGame.Consume()), "game");
	EXPECT_FALSE(OnGame.IsValid());

	TFuture<int32> Chained = Async(EAsyncExecution::Thread, []() { return 20; }).Next([](int32 Value) { return Value + 1; });
	EXPECT_EQ(Chained.Get(), 21);

	std::atomic<bool> bVoidRan{false};
	TFuture<void> Done = Async(EAsyncExecution::TaskGraph, [&bVoidRan]() { bVoidRan = true; });
	Done.Wait();
	EXPECT_TRUE(bVoidRan.load());

	TPromise<int32> Promise;
	TFuture<int32> FromPromise = Promise.GetFuture();
	EXPECT_FALSE(FromPromise.WaitFor(FTimespan::Zero()));
	Promise.SetValue(7);
	EXPECT_TRUE(FromPromise.WaitFor(FTimespan::Zero()));
	EXPECT_EQ(FromPromise.Get(), 7);
}

TEST(AsyncTest, TaskGraphInterfaceKnowsTheGameThread)
{
	DrainQueue();
	EXPECT_EQ(FTaskGraphInterface::Get().GetCurrentThreadIfKnown(), ENamedThreads::GameThread);
	ENamedThreads::Type OnWorker = ENamedThreads::GameThread;
	std::thread([&OnWorker]() { OnWorker = FTaskGraphInterface::Get().GetCurrentThreadIfKnown(); }).join();
	EXPECT_EQ(OnWorker, ENamedThreads::AnyThread);
	bool bRan = false;
	AsyncTask(ENamedThreads::GameThread_Local, [&bRan]() { bRan = true; });
	FTaskGraphInterface::Get().ProcessThreadUntilIdle(ENamedThreads::GameThread);
	EXPECT_TRUE(bRan);
}

TEST(ThreadPrimitivesTest, LocksAndCountersAcrossThreads)
{
	FCriticalSection Mutex;
	int64 Guarded = 0;
	FThreadSafeCounter Counter;
	FThreadSafeBool bAnyRan = false;
	std::vector<std::thread> Threads;
	for (int32 t = 0; t < 8; ++t)
	{
		Threads.emplace_back([&]()
		{
			for (int32 i = 0; i < 1000; ++i)
			{
				FScopeLock Lock(&Mutex);
				FScopeLock Again(&Mutex);  // the critical section is recursive
				++Guarded;
				Counter.Increment();
			}
			bAnyRan = true;
		});
	}
	for (std::thread& Thread : Threads) Thread.join();
	EXPECT_EQ(Guarded, 8000);
	EXPECT_EQ(Counter.GetValue(), 8000);
	EXPECT_EQ(Counter.Add(5), 8005);
	EXPECT_EQ(Counter.Reset(), 8005);
	EXPECT_TRUE(bAnyRan);
	EXPECT_TRUE(bAnyRan.AtomicSet(false));
	EXPECT_FALSE(bAnyRan);
}

TEST(CoreGlobalsTest, EngineExitRequest)
{
	ASSERT_FALSE(IsEngineExitRequested());
	RequestEngineExit(TEXT("test finished"));
	EXPECT_TRUE(IsEngineExitRequested());
	EXPECT_EQ(ToUtf8(UE::Core::GetEngineExitReason()), "test finished");
	UE::Core::ResetEngineExitRequest();
	EXPECT_FALSE(IsEngineExitRequested());
	EXPECT_TRUE(GIsEditor);
}

TEST(GameThreadTaskQueue, DiscardAllDestroysTasksWithoutRunningThem)
{
	FGameThreadTaskQueue::Get().ProcessAll();
	TSharedRef<int32> Captured = MakeShared<int32>(0);
	bool bRan = false;
	AsyncTask(ENamedThreads::GameThread, [Captured, &bRan]() { bRan = true; });
	AsyncTask(ENamedThreads::GameThread, [Captured, &bRan]() { bRan = true; });
	EXPECT_EQ(Captured.GetSharedReferenceCount(), 3);
	EXPECT_EQ(FGameThreadTaskQueue::Get().DiscardAll(), 2);
	EXPECT_FALSE(bRan);
	EXPECT_EQ(Captured.GetSharedReferenceCount(), 1);
	EXPECT_EQ(FGameThreadTaskQueue::Get().NumPending(), 0);
}
