#include "Containers/Ticker.h"
#include "Templates/SharedPointer.h"

#include <gtest/gtest.h>
#include <thread>
#include <vector>

namespace
{
	struct FCounter
	{
		int32 Calls = 0;
		bool Tick(float DeltaTime)
		{
			++Calls;
			return true;
		}
	};
}

TEST(FTSTickerTest, FiresOnceItsDelayHasElapsedThenEveryDelay)
{
	struct FCase
	{
		float Delay;
		float DeltaTime;
		int32 NumTicks;
		int32 ExpectedCalls;
	};
	const FCase Cases[] = {
		{0.0f, 0.25f, 5, 5},   // no delay: every tick
		{1.0f, 0.25f, 3, 0},   // 0.75 s elapsed: not yet
		{1.0f, 0.25f, 4, 1},   // 1.0 s elapsed: once
		{1.0f, 0.25f, 8, 2},   // then again one second later
		{0.5f, 1.0f, 3, 3},    // a delay shorter than the frame fires every frame
		{2.0f, 0.5f, 13, 3},   // at 2.0, 4.0 and 6.0 seconds
	};
	for (const FCase& Case : Cases)
	{
		FTSTicker Ticker;
		int32 Calls = 0;
		Ticker.AddTicker(FTickerDelegate::CreateLambda([&Calls](float) { ++Calls; return true; }), Case.Delay);
		for (int32 i = 0; i < Case.NumTicks; ++i)
		{
			Ticker.Tick(Case.DeltaTime);
		}
		EXPECT_EQ(Calls, Case.ExpectedCalls) << "delay " << Case.Delay << ", dt " << Case.DeltaTime << ", ticks " << Case.NumTicks;
	}
}

TEST(FTSTickerTest, PassesTheFrameDeltaTime)
{
	FTSTicker Ticker;
	std::vector<float> Seen;
	Ticker.AddTicker(TEXT("Recorder"), 0.0f, [&Seen](float DeltaTime) { Seen.push_back(DeltaTime); return true; });
	Ticker.Tick(0.5f);
	Ticker.Tick(0.125f);
	EXPECT_EQ(Seen, (std::vector<float>{0.5f, 0.125f}));
}

TEST(FTSTickerTest, ReturningFalseRemovesTheTicker)
{
	FTSTicker Ticker;
	int32 Calls = 0;
	FTSTicker::FDelegateHandle Handle = Ticker.AddTicker(TEXT("ThreeTimes"), 0.0f, [&Calls](float) { return ++Calls < 3; });
	EXPECT_TRUE(Handle.IsValid());
	for (int32 i = 0; i < 10; ++i)
	{
		Ticker.Tick(0.1f);
	}
	EXPECT_EQ(Calls, 3);
	EXPECT_FALSE(Handle.IsValid());
	EXPECT_EQ(Ticker.NumTickers(), 0);
}

TEST(FTSTickerTest, RemovedTickerNeverFiresAndItsHandleExpires)
{
	FTSTicker Ticker;
	int32 Calls = 0;
	FTSTicker::FDelegateHandle Handle = Ticker.AddTicker(TEXT("Removed"), 0.0f, [&Calls](float) { ++Calls; return true; });
	FTSTicker::RemoveTicker(Handle);
	Ticker.Tick(1.0f);
	EXPECT_EQ(Calls, 0);
	EXPECT_FALSE(Handle.IsValid());
	// Removing twice, or an empty handle, is harmless.
	FTSTicker::RemoveTicker(Handle);
	FTSTicker::RemoveTicker(FTSTicker::FDelegateHandle());
}

TEST(FTSTickerTest, RemovalDuringTickIsSafe)
{
	FTSTicker Ticker;
	int32 FirstCalls = 0;
	int32 SecondCalls = 0;
	int32 SelfCalls = 0;
	FTSTicker::FDelegateHandle Second;
	FTSTicker::FDelegateHandle Self;
	// The first ticker removes the second, which was due in the same tick; the third removes itself.
	Ticker.AddTicker(TEXT("First"), 0.0f, [&](float) { ++FirstCalls; FTSTicker::RemoveTicker(Second); return true; });
	Second = Ticker.AddTicker(TEXT("Second"), 0.0f, [&](float) { ++SecondCalls; return true; });
	Self = Ticker.AddTicker(TEXT("Self"), 0.0f, [&](float) { ++SelfCalls; FTSTicker::RemoveTicker(Self); return true; });
	Ticker.Tick(0.1f);
	Ticker.Tick(0.1f);
	EXPECT_EQ(FirstCalls, 2);
	EXPECT_EQ(SecondCalls, 0);
	EXPECT_EQ(SelfCalls, 1);
	EXPECT_EQ(Ticker.NumTickers(), 1);
}

TEST(FTSTickerTest, TickersAddedDuringTickWaitForTheNextTick)
{
	FTSTicker Ticker;
	int32 AddedCalls = 0;
	bool bAdded = false;
	Ticker.AddTicker(TEXT("Adder"), 0.0f, [&](float)
	{
		if (!bAdded)
		{
			bAdded = true;
			Ticker.AddTicker(TEXT("Added"), 0.0f, [&](float) { ++AddedCalls; return true; });
		}
		return true;
	});
	Ticker.Tick(0.1f);
	EXPECT_EQ(AddedCalls, 0);
	Ticker.Tick(0.1f);
	EXPECT_EQ(AddedCalls, 1);
}

TEST(FTSTickerTest, SharedPointerBindingEndsWithItsObject)
{
	FTSTicker Ticker;
	TSharedPtr<FCounter> Counter = MakeShared<FCounter>();
	const FCounter* Raw = Counter.Get();
	int32 CallsBeforeReset = 0;
	FTSTicker::FDelegateHandle Handle = Ticker.AddTicker(FTickerDelegate::CreateSP(Counter.ToSharedRef(), &FCounter::Tick));
	Ticker.Tick(0.1f);
	CallsBeforeReset = Raw->Calls;
	Counter.Reset();
	Ticker.Tick(0.1f);
	EXPECT_EQ(CallsBeforeReset, 1);
	EXPECT_FALSE(Handle.IsValid());
	EXPECT_EQ(Ticker.NumTickers(), 0);
}

TEST(FTSTickerTest, TickersAddedFromOtherThreadsFireOnTheTickingThread)
{
	FTSTicker Ticker;
	std::atomic<int32> Calls{0};
	std::vector<std::thread> Threads;
	for (int32 i = 0; i < 4; ++i)
	{
		Threads.emplace_back([&Ticker, &Calls]()
		{
			for (int32 j = 0; j < 25; ++j)
			{
				Ticker.AddTicker(TEXT("Worker"), 0.0f, [&Calls](float) { ++Calls; return false; });
			}
		});
	}
	for (std::thread& Thread : Threads)
	{
		Thread.join();
	}
	Ticker.Tick(0.0f);
	EXPECT_EQ(Calls.load(), 100);
	EXPECT_EQ(Ticker.NumTickers(), 0);
}

TEST(FTSTickerTest, CoreTickerAndTickerObjects)
{
	struct FTickingObject : FTSTickerObjectBase
	{
		int32 Calls = 0;
		bool Tick(float) override { ++Calls; return true; }
	};
	FTSTicker& Core = FTSTicker::GetCoreTicker();
	EXPECT_EQ(&Core, &FTSTicker::GetCoreTicker());
	const int32 Before = Core.NumTickers();
	{
		FTickingObject Object;
		EXPECT_EQ(Core.NumTickers(), Before + 1);
		Core.Tick(0.1f);
		Core.Tick(0.1f);
		EXPECT_EQ(Object.Calls, 2);
	}
	EXPECT_EQ(Core.NumTickers(), Before);
	Core.Tick(0.1f);
}
