// FTimerManager: one-shot and looping timers that fire on the game thread as the manager is ticked.
#pragma once

#include "CoreMinimal.h"
#include "Engine/TimerHandle.h"
#include "Templates/Function.h"

DECLARE_DELEGATE(FTimerDelegate);

class ENGINE_API FTimerManager
{
public:
	FTimerManager();
	virtual ~FTimerManager();
	FTimerManager(const FTimerManager&) = delete;
	FTimerManager& operator=(const FTimerManager&) = delete;

	/** Advances the manager's clock by DeltaTime seconds and runs the timers that expire; a looping timer runs once per period passed. */
	virtual void Tick(float DeltaTime);

	/**
	 * Starts (or restarts) the timer in InOutHandle: it fires InRate seconds from now (or InFirstDelay when that is 0 or more),
	 * then, when looping, every InRate seconds. A rate of 0 or less clears the timer.
	 */
	void SetTimer(FTimerHandle& InOutHandle, const FTimerDelegate& InDelegate, float InRate, bool InbLoop, float InFirstDelay = -1.f);
	void SetTimer(FTimerHandle& InOutHandle, TFunction<void(void)>&& Callback, float InRate, bool InbLoop, float InFirstDelay = -1.f);
	template <class UserClass>
	void SetTimer(FTimerHandle& InOutHandle, UserClass* InObj, typename TMemFunPtrType<false, UserClass, void()>::Type InTimerMethod, float InRate,
		bool InbLoop = false, float InFirstDelay = -1.f)
	{
		SetTimer(InOutHandle, FTimerDelegate::CreateUObject(InObj, InTimerMethod), InRate, InbLoop, InFirstDelay);
	}
	template <class UserClass>
	void SetTimer(FTimerHandle& InOutHandle, UserClass* InObj, typename TMemFunPtrType<true, UserClass, void()>::Type InTimerMethod, float InRate,
		bool InbLoop = false, float InFirstDelay = -1.f)
	{
		SetTimer(InOutHandle, FTimerDelegate::CreateUObject(InObj, InTimerMethod), InRate, InbLoop, InFirstDelay);
	}
	/** A timer that fires at the next tick. */
	FTimerHandle SetTimerForNextTick(const FTimerDelegate& InDelegate);
	FTimerHandle SetTimerForNextTick(TFunction<void(void)>&& Callback);

	/** Removes the timer and invalidates the handle. */
	void ClearTimer(FTimerHandle& InHandle);
	/** Removes every timer whose delegate is bound to Object. */
	void ClearAllTimersForObject(const void* Object);
	void PauseTimer(FTimerHandle InHandle);
	void UnPauseTimer(FTimerHandle InHandle);

	bool TimerExists(FTimerHandle InHandle) const;
	/** True for a timer that exists and is not paused. */
	bool IsTimerActive(FTimerHandle InHandle) const;
	bool IsTimerPaused(FTimerHandle InHandle) const;
	/** True for a timer set during a tick that has not been scheduled yet. */
	bool IsTimerPending(FTimerHandle InHandle) const;
	float GetTimerRate(FTimerHandle InHandle) const;
	/** Seconds since the timer was set or last fired; -1 without such a timer. */
	float GetTimerElapsed(FTimerHandle InHandle) const;
	/** Seconds until the timer fires; -1 without such a timer. */
	float GetTimerRemaining(FTimerHandle InHandle) const;

	/** The manager's clock: the sum of the ticks' delta times. */
	UE_STANDIN_ONLY double GetTimeSeconds() const { return InternalTime; }
	bool HasBeenTickedThisFrame() const { return bTicked; }
	/** Stand-in: starts a new frame for HasBeenTickedThisFrame. */
	UE_STANDIN_ONLY void NewFrame() { bTicked = false; }

	/**
	 * Stand-in: the clock that the engine's frames give to the world and editor timer managers. With the manual clock
	 * on, frames advance no timer; AdvanceManualClock ticks every live timer manager by the given seconds.
	 */
	UE_STANDIN_ONLY static void SetManualClock(bool bManual);
	UE_STANDIN_ONLY static bool IsManualClock();
	UE_STANDIN_ONLY static void AdvanceManualClock(float Seconds);

private:
	struct FTimerData;
	FTimerData* FindTimer(FTimerHandle InHandle) const;
	void RemoveTimer(uint64 Handle);

	TArray<FTimerData*> Timers;
	double InternalTime = 0.0;
	bool bTicking = false;
	bool bTicked = false;
};
