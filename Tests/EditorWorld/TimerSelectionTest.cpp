// Timers on the world and editor timer managers with an advanceable clock, and the editor's actor selection.
#include "EditorWorldTestFixture.h"

#include "Selection.h"

namespace
{
	// TSharedFromThis lets CreateSP bind Fire through a weak reference, so the delegate becomes
	// unbound once the last shared pointer is reset.
	struct FCounter : public TSharedFromThis<FCounter>
	{
		int32 Calls = 0;
		void Fire() { ++Calls; }
	};
}

TEST_F(FEditorWorldTest, OneShotTimerFiresOnceWhenItsDelayHasPassed)
{
	FTimerManager& Timers = World->GetTimerManager();
	int32 Calls = 0;
	FTimerHandle Handle;
	// Rate 0.5 and bLoop false: a single call once 0.5 s of ticked time has passed.
	Timers.SetTimer(Handle, [&Calls] { ++Calls; }, 0.5f, false);
	ASSERT_TRUE(Handle.IsValid());
	EXPECT_TRUE(Timers.IsTimerActive(Handle));

	// After 0.49 s the timer has 0.01 s left. The 0.02 s tick then crosses 0.5, fires once and
	// removes the timer, so the 10 s tick calls nothing.
	Timers.Tick(0.49f);
	EXPECT_EQ(Calls, 0);
	EXPECT_NEAR(Timers.GetTimerRemaining(Handle), 0.01f, 1e-4);
	Timers.Tick(0.02f);
	EXPECT_EQ(Calls, 1);
	EXPECT_FALSE(Timers.TimerExists(Handle));
	Timers.Tick(10.0f);
	EXPECT_EQ(Calls, 1);
}

TEST_F(FEditorWorldTest, SettingATimerAgainRestartsItsWaitAndClearingStopsIt)
{
	FTimerManager& Timers = World->GetTimerManager();
	int32 Calls = 0;
	FTimerHandle Handle;
	// One delegate is reused, so each SetTimer on the same handle replaces the pending timer
	// instead of adding another.
	const FTimerDelegate Delegate = FTimerDelegate::CreateLambda([&Calls] { ++Calls; });
	// A burst of restarts gives one call, 0.5 s after the last.
	for (int32 Restart = 0; Restart < 3; ++Restart)
	{
		// Each restart resets the wait to 0.5 s. After the third, the 0.3 s tick leaves 0.2 s, the
		// 0.19 s tick leaves 0.01 s, and the 0.02 s tick fires.
		Timers.SetTimer(Handle, Delegate, 0.5f, false);
		Timers.Tick(0.3f);
	}
	EXPECT_EQ(Calls, 0);
	Timers.Tick(0.19f);
	EXPECT_EQ(Calls, 0);
	Timers.Tick(0.02f);
	EXPECT_EQ(Calls, 1);

	Timers.SetTimer(Handle, Delegate, 0.5f, false);
	// Clearing also invalidates the handle, so later ticks cannot find the timer.
	Timers.ClearTimer(Handle);
	EXPECT_FALSE(Handle.IsValid());
	Timers.Tick(1.0f);
	EXPECT_EQ(Calls, 1);

	// A zero rate sets no timer, and the handle passed in comes back invalid.
	Timers.SetTimer(Handle, Delegate, 0.0f, false);
	EXPECT_FALSE(Handle.IsValid()) << "a rate of zero sets no timer";
}

TEST_F(FEditorWorldTest, LoopingTimerFiresOncePerPeriodPassedAndPausesAndClearsFromItsOwnCall)
{
	FTimerManager& Timers = World->GetTimerManager();
	int32 Calls = 0;
	FTimerHandle Handle;
	// The lambda captures Timers and Handle by reference, so the seventh call clears its own timer
	// from inside the callback.
	Timers.SetTimer(Handle, FTimerDelegate::CreateLambda([&] {
		if (++Calls == 7)
		{
			Timers.ClearTimer(Handle);
		}
	}), 0.2f, true, 0.1f);
	// Arguments are rate 0.2, loop, first delay 0.1. At 0.05 s nothing has fired; at 0.11 s the
	// first call runs. By 0.91 s calls have run at 0.3, 0.5, 0.7 and 0.9, five in all. A single
	// tick therefore fires once for each period it covers.
	Timers.Tick(0.05f);
	EXPECT_EQ(Calls, 0);
	Timers.Tick(0.06f);
	EXPECT_EQ(Calls, 1) << "the first delay is 0.1 s";
	Timers.Tick(0.8f);
	EXPECT_EQ(Calls, 5);
	Timers.PauseTimer(Handle);
	Timers.Tick(5.0f);
	EXPECT_EQ(Calls, 5);
	EXPECT_TRUE(Timers.IsTimerPaused(Handle));
	// After the pause, 0.19 s remains. In the 1.0 s tick, calls six and seven run, and the seventh
	// clears the timer before the three later periods come due.
	Timers.UnPauseTimer(Handle);
	Timers.Tick(1.0f);
	EXPECT_EQ(Calls, 7) << "the call that clears the timer is the last";
	EXPECT_FALSE(Timers.TimerExists(Handle));
}

TEST_F(FEditorWorldTest, TimerBoundToAnObjectThatIsGoneDoesNothing)
{
	FTimerManager& Timers = World->GetTimerManager();
	TSharedPtr<FCounter> Counter = MakeShared<FCounter>();
	FCounter* Raw = Counter.Get();
	FTimerHandle Handle;
	// CreateSP needs a shared reference; the timer holds only a weak one, so it does not keep
	// Counter alive.
	Timers.SetTimer(Handle, FTimerDelegate::CreateSP(Counter.ToSharedRef(), &FCounter::Fire), 0.5f, false);
	Timers.Tick(0.6f);
	EXPECT_EQ(Raw->Calls, 1);
	Timers.SetTimer(Handle, FTimerDelegate::CreateSP(Counter.ToSharedRef(), &FCounter::Fire), 0.5f, false);
	// Resetting the only shared pointer destroys the counter, so Raw is not read again. The tick
	// must not call the dead binding, and the timer is then gone.
	Counter.Reset();
	Timers.Tick(0.6f);
	EXPECT_FALSE(Timers.TimerExists(Handle));
}

TEST_F(FEditorWorldTest, ManualClockHoldsFramesAndAdvancesTheWorldAndEditorTimersTogether)
{
	// The manual clock is static and governs the world and the editor timer managers together;
	// TearDown switches it off again.
	FTimerManager::SetManualClock(true);
	int32 WorldCalls = 0;
	int32 EditorCalls = 0;
	FTimerHandle WorldHandle;
	FTimerHandle EditorHandle;
	World->GetTimerManager().SetTimer(WorldHandle, FTimerDelegate::CreateLambda([&WorldCalls] { ++WorldCalls; }), 0.5f, false);
	GEditor->GetTimerManager()->SetTimer(EditorHandle, FTimerDelegate::CreateLambda([&EditorCalls] { ++EditorCalls; }), 1.5f, false);

	// Frames pass, no timer time does.
	for (int32 Frame = 0; Frame < 20; ++Frame)
	{
		// Full engine frames run here, but under the manual clock they add no timer time, so the
		// world timer still shows 0.5 s.
		Project.GetEngineLoop().Tick();
	}
	EXPECT_EQ(WorldCalls, 0);
	EXPECT_NEAR(World->GetTimerManager().GetTimerRemaining(WorldHandle), 0.5f, 1e-6);

	// World timer: 0.49 + 0.02 = 0.51 passes 0.5 and fires. Editor timer: 0.51 + 0.98 = 1.49 is
	// short of 1.5, and the next 0.02 reaches 1.51 and fires.
	FTimerManager::AdvanceManualClock(0.49f);
	EXPECT_EQ(WorldCalls, 0);
	FTimerManager::AdvanceManualClock(0.02f);
	EXPECT_EQ(WorldCalls, 1);
	FTimerManager::AdvanceManualClock(0.98f);
	EXPECT_EQ(EditorCalls, 0);
	FTimerManager::AdvanceManualClock(0.02f);
	EXPECT_EQ(EditorCalls, 1);

	// With the real clock, frames run the timers.
	FTimerManager::SetManualClock(false);
	// WorldHandle is reused for a short timer; PumpUntil runs frames until the predicate holds,
	// with 5.0 bounding the wait.
	World->GetTimerManager().SetTimer(WorldHandle, FTimerDelegate::CreateLambda([&WorldCalls] { ++WorldCalls; }), 0.01f, false);
	EXPECT_TRUE(Project.PumpUntil([&WorldCalls] { return WorldCalls == 2; }, 5.0));
}

TEST_F(FEditorWorldTest, SelectingActorsNotesEachChangeOnce)
{
	AStaticMeshActor* A = World->SpawnActor<AStaticMeshActor>();
	AStaticMeshActor* B = World->SpawnActor<AStaticMeshActor>();
	int32 Changes = 0;
	UObject* LastSet = nullptr;
	// The handler counts notes and keeps the object passed, which must be the editor's
	// selected-actors set itself.
	const FDelegateHandle Handle = USelection::SelectionChangedEvent.AddLambda([&](UObject* Set) { ++Changes; LastSet = Set; });

	GEditor->SelectActor(A, true, true);
	EXPECT_EQ(Changes, 1);
	EXPECT_EQ(LastSet, GEditor->GetSelectedActors());
	GEditor->SelectActor(A, true, true);
	EXPECT_EQ(Changes, 1) << "selecting a selected actor changes nothing";
	// B joins the selection silently; the selection keeps the order A, B.
	GEditor->SelectActor(B, true, false);
	EXPECT_EQ(Changes, 1) << "no note without bNotify";
	TArray<AActor*> Selected;
	GEditor->GetSelectedActors()->GetSelectedObjects<AActor>(Selected);
	EXPECT_EQ(Selected, (TArray<AActor*>{A, B}));
	TArray<UObject*> Iterated;
	for (FSelectionIterator It(*GEditor->GetSelectedActors()); It; ++It)
	{
		Iterated.Add(*It);
	}
	EXPECT_EQ(Iterated, (TArray<UObject*>{A, B}));
	int32 Count = 0;
	// GetSelectedActorIterator must visit the same actors in the same order as an iterator built
	// on the set.
	for (FSelectionIterator It(GEditor->GetSelectedActorIterator()); It; ++It)
	{
		EXPECT_EQ(*It, Iterated[Count++]);
	}
	EXPECT_EQ(Count, 2);

	// Clearing a non-empty selection with notify on gives exactly one note.
	GEditor->SelectNone(true, true, true);
	EXPECT_EQ(Changes, 2);
	EXPECT_EQ(GEditor->GetSelectedActorCount(), 0);
	GEditor->SelectNone(true, true, true);
	EXPECT_EQ(Changes, 2) << "an empty selection stays unchanged";

	// Hidden actors are selected only when asked to be.
	B->SetIsTemporarilyHiddenInEditor(true);
	GEditor->SelectActor(B, true, true);
	EXPECT_EQ(GEditor->GetSelectedActorCount(), 0);
	// The fourth argument allows a hidden actor to be selected; without it the call above selects
	// nothing.
	GEditor->SelectActor(B, true, true, true);
	EXPECT_EQ(GEditor->GetSelectedActorCount(), 1);
	EXPECT_TRUE(GEditor->GetSelectedActors()->IsSelected(B));
	GEditor->SelectActor(nullptr, true, true);
	// The event is static and the lambda holds references to locals of this test, so it is removed
	// before they go out of scope.
	USelection::SelectionChangedEvent.Remove(Handle);
}
