#include "Async/ParallelFor.h"
#include "Async/TaskGraphInterfaces.h"

#include <gtest/gtest.h>
#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

namespace
{
	// Waits, without sleeping a fixed time, until Condition holds or TimeoutSeconds have passed.
	template <typename PredicateType>
	bool SpinUntil(PredicateType Condition, double TimeoutSeconds = 20.0)
	{
		const auto Deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(TimeoutSeconds);
		while (!Condition())
		{
			if (std::chrono::steady_clock::now() > Deadline)
			{
				return false;
			}
			std::this_thread::yield();
		}
		return true;
	}
}

TEST(ParallelForTest, EveryIndexRunsExactlyOnceAndIsVisibleAfterTheCall)
{
	struct FCase
	{
		int32 Num;
		int32 MinBatchSize;
		EParallelForFlags Flags;
	};
	const FCase Cases[] = {
		{0, 1, EParallelForFlags::None},
		{1, 1, EParallelForFlags::None},
		{2, 1, EParallelForFlags::None},
		{7, 1, EParallelForFlags::Unbalanced},
		{1000, 1, EParallelForFlags::None},
		{1000, 300, EParallelForFlags::None},
		{100003, 1, EParallelForFlags::None},
		{100003, 1, EParallelForFlags::Unbalanced},
		{5000, 1, EParallelForFlags::ForceSingleThread},
		{5000, 1, EParallelForFlags::BackgroundPriority | EParallelForFlags::PumpRenderingThread},
	};
	for (const FCase& Case : Cases)
	{
		// Plain (non-atomic) writes: the call must publish them to the calling thread.
		std::vector<int32> Calls(Case.Num, 0);
		ParallelFor(TEXT("Test"), Case.Num, Case.MinBatchSize, [&Calls](int32 Index) { Calls[Index] += 1; }, Case.Flags);
		int32 Wrong = 0;
		for (const int32 Count : Calls)
		{
			Wrong += Count != 1 ? 1 : 0;
		}
		EXPECT_EQ(Wrong, 0) << "Num " << Case.Num << " batch " << Case.MinBatchSize << " flags " << static_cast<int32>(Case.Flags);
	}
}

TEST(ParallelForTest, WorkersTakePartWhileABodyWaits)
{
	ASSERT_GE(FTaskGraphInterface::Get().GetNumWorkerThreads(), 1);
	std::atomic<int32> RanElsewhere{0};
	std::atomic<bool> bSawAnotherThread{false};
	// Whichever thread takes index 0 waits until another thread has run an index: a loop that ran everything on one
	// thread, one index after another, would never get there.
	ParallelFor(64, [&](int32 Index)
	{
		if (Index == 0)
		{
			bSawAnotherThread = SpinUntil([&]() { return RanElsewhere.load() > 0; });
			return;
		}
		RanElsewhere.fetch_add(1);
	}, EParallelForFlags::Unbalanced);
	EXPECT_TRUE(bSawAnotherThread.load());
}

TEST(ParallelForTest, ForceSingleThreadRunsInOrderOnTheCallingThread)
{
	const std::thread::id Caller = std::this_thread::get_id();
	std::vector<int32> Order;
	bool bAllOnCaller = true;
	ParallelFor(1000, [&](int32 Index)
	{
		Order.push_back(Index);
		bAllOnCaller = bAllOnCaller && std::this_thread::get_id() == Caller;
	}, /*bForceSingleThread*/ true);
	ASSERT_EQ(Order.size(), 1000u);
	for (int32 Index = 0; Index < 1000; ++Index)
	{
		ASSERT_EQ(Order[Index], Index);
	}
	EXPECT_TRUE(bAllOnCaller);
}

TEST(ParallelForTest, TaskContextsAreNeverSharedBetweenThreadsAtOnce)
{
	struct FContext
	{
		std::atomic<int32> Busy{0};
		int32 Calls = 0;
		int32 Overlaps = 0;
		int32 ConstructedAs = -1;

		FContext() = default;
		FContext(FContext&& Other) noexcept : Calls(Other.Calls), Overlaps(Other.Overlaps), ConstructedAs(Other.ConstructedAs) {}
	};
	for (const bool bWithConstructor : {false, true})
	{
		TArray<FContext> Contexts;
		const int32 Num = 20000;
		auto Body = [](FContext& Context, int32 Index)
		{
			if (Context.Busy.fetch_add(1) != 0)
			{
				++Context.Overlaps;
			}
			++Context.Calls;
			// A little work, so that tasks overlap in time.
			volatile int32 Sink = 0;
			for (int32 Step = 0; Step < 200; ++Step)
			{
				Sink = Sink + Index;
			}
			Context.Busy.fetch_sub(1);
		};
		int32 NumConstructed = -1;
		if (bWithConstructor)
		{
			ParallelForWithTaskContext(TEXT("Test"), Contexts, Num, 1,
				[&NumConstructed](int32 ContextIndex, int32 NumContexts)
				{
					NumConstructed = NumContexts;
					FContext Context;
					Context.ConstructedAs = ContextIndex;
					return Context;
				},
				Body, EParallelForFlags::Unbalanced);
			ASSERT_EQ(NumConstructed, Contexts.Num());
		}
		else
		{
			ParallelForWithTaskContext(Contexts, Num, Body);
		}
		ASSERT_GE(Contexts.Num(), 2) << "one context per task, and this machine runs several";
		int32 Calls = 0;
		for (int32 ContextIndex = 0; ContextIndex < Contexts.Num(); ++ContextIndex)
		{
			const FContext& Context = Contexts[ContextIndex];
			Calls += Context.Calls;
			EXPECT_EQ(Context.Overlaps, 0) << "context " << ContextIndex;
			if (bWithConstructor)
			{
				EXPECT_EQ(Context.ConstructedAs, ContextIndex);
			}
		}
		EXPECT_EQ(Calls, Num);
	}
}

TEST(ParallelForTest, PreWorkRunsOnTheCallingThreadEvenForNoItems)
{
	const std::thread::id Caller = std::this_thread::get_id();
	for (const int32 Num : {0, 1, 500})
	{
		std::atomic<int32> Calls{0};
		bool bPreWorkOnCaller = false;
		int32 PreWorkRuns = 0;
		ParallelForWithPreWork(Num, [&Calls](int32) { Calls.fetch_add(1); },
			[&]()
			{
				++PreWorkRuns;
				bPreWorkOnCaller = std::this_thread::get_id() == Caller;
			});
		EXPECT_EQ(PreWorkRuns, 1) << Num;
		EXPECT_TRUE(bPreWorkOnCaller) << Num;
		EXPECT_EQ(Calls.load(), Num);
	}
}

TEST(ParallelForTest, NestedLoopsFinish)
{
	std::atomic<int64> Sum{0};
	ParallelFor(16, [&Sum](int32 Outer)
	{
		ParallelFor(100, [&Sum, Outer](int32 Inner) { Sum.fetch_add(Outer * 100 + Inner); });
	});
	// The sum of 0 .. 1599.
	EXPECT_EQ(Sum.load(), 1599LL * 1600 / 2);
}
