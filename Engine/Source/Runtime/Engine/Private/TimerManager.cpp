// FTimerManager: timers kept in expiry order on the manager's own clock, and the stand-in's manual clock.
#include "TimerManager.h"

#include "Misc/AssertionMacros.h"

namespace
{
	TArray<FTimerManager*>& LiveTimerManagers()
	{
		static TArray<FTimerManager*> Managers;
		return Managers;
	}

	bool GManualClock = false;
	uint64 GLastTimerHandle = 0;
}

struct FTimerManager::FTimerData
{
	uint64 Handle = 0;
	FTimerDelegate Delegate;
	TFunction<void(void)> Function;
	double Rate = 0.0;
	double ExpireTime = 0.0;
	/** Time left when paused. */
	double PausedRemaining = 0.0;
	bool bLoop = false;
	bool bPaused = false;
	/** Set during a tick: scheduled when the tick ends. */
	bool bPending = false;
	/** Cleared while it waited to run in the current tick. */
	bool bRemoved = false;

	bool IsBound() const { return Function ? true : Delegate.IsBound(); }
	void Execute()
	{
		if (Function)
		{
			Function();
		}
		else
		{
			Delegate.ExecuteIfBound();
		}
	}
};

FTimerManager::FTimerManager()
{
	LiveTimerManagers().Add(this);
}

FTimerManager::~FTimerManager()
{
	LiveTimerManagers().Remove(this);
	for (FTimerData* Timer : Timers)
	{
		delete Timer;
	}
}

void FTimerManager::SetManualClock(bool bManual)
{
	GManualClock = bManual;
}

bool FTimerManager::IsManualClock()
{
	return GManualClock;
}

void FTimerManager::AdvanceManualClock(float Seconds)
{
	// A copy: a timer may create or delete a timer manager.
	const TArray<FTimerManager*> Managers = LiveTimerManagers();
	for (FTimerManager* Manager : Managers)
	{
		if (LiveTimerManagers().Contains(Manager))
		{
			Manager->Tick(Seconds);
		}
	}
}

FTimerManager::FTimerData* FTimerManager::FindTimer(FTimerHandle InHandle) const
{
	if (!InHandle.IsValid())
	{
		return nullptr;
	}
	for (FTimerData* Timer : Timers)
	{
		if (Timer->Handle == InHandle.Handle && !Timer->bRemoved)
		{
			return Timer;
		}
	}
	return nullptr;
}

void FTimerManager::RemoveTimer(uint64 Handle)
{
	for (int32 Index = 0; Index < Timers.Num(); ++Index)
	{
		if (Timers[Index]->Handle == Handle)
		{
			if (bTicking)
			{
				// The tick loop owns the entry until it ends.
				Timers[Index]->bRemoved = true;
			}
			else
			{
				delete Timers[Index];
				Timers.RemoveAt(Index);
			}
			return;
		}
	}
}

void FTimerManager::SetTimer(FTimerHandle& InOutHandle, const FTimerDelegate& InDelegate, float InRate, bool InbLoop, float InFirstDelay)
{
	if (FindTimer(InOutHandle))
	{
		RemoveTimer(InOutHandle.Handle);
	}
	if (InRate <= 0.f || !FMath::IsFinite(InRate))
	{
		InOutHandle.Invalidate();
		return;
	}
	FTimerData* Timer = new FTimerData();
	Timer->Handle = ++GLastTimerHandle;
	Timer->Delegate = InDelegate;
	Timer->Rate = InRate;
	Timer->bLoop = InbLoop;
	const double FirstDelay = InFirstDelay >= 0.f ? static_cast<double>(InFirstDelay) : static_cast<double>(InRate);
	Timer->ExpireTime = InternalTime + FirstDelay;
	Timer->bPending = bTicking;
	Timers.Add(Timer);
	InOutHandle.Handle = Timer->Handle;
}

void FTimerManager::SetTimer(FTimerHandle& InOutHandle, TFunction<void(void)>&& Callback, float InRate, bool InbLoop, float InFirstDelay)
{
	SetTimer(InOutHandle, FTimerDelegate(), InRate, InbLoop, InFirstDelay);
	if (FTimerData* Timer = FindTimer(InOutHandle))
	{
		Timer->Function = MoveTemp(Callback);
	}
}

FTimerHandle FTimerManager::SetTimerForNextTick(const FTimerDelegate& InDelegate)
{
	FTimerHandle Handle;
	FTimerData* Timer = new FTimerData();
	Timer->Handle = ++GLastTimerHandle;
	Timer->Delegate = InDelegate;
	Timer->Rate = 0.0;
	Timer->ExpireTime = -1.0;
	Timer->bPending = bTicking;
	Timers.Add(Timer);
	Handle.Handle = Timer->Handle;
	return Handle;
}

FTimerHandle FTimerManager::SetTimerForNextTick(TFunction<void(void)>&& Callback)
{
	FTimerHandle Handle = SetTimerForNextTick(FTimerDelegate());
	if (FTimerData* Timer = FindTimer(Handle))
	{
		Timer->Function = MoveTemp(Callback);
	}
	return Handle;
}

void FTimerManager::ClearTimer(FTimerHandle& InHandle)
{
	if (FindTimer(InHandle))
	{
		RemoveTimer(InHandle.Handle);
	}
	InHandle.Invalidate();
}

void FTimerManager::ClearAllTimersForObject(const void* Object)
{
	if (!Object)
	{
		return;
	}
	TArray<uint64> ToRemove;
	for (FTimerData* Timer : Timers)
	{
		if (!Timer->bRemoved && !Timer->Function && Timer->Delegate.IsBoundToObject(Object))
		{
			ToRemove.Add(Timer->Handle);
		}
	}
	for (uint64 Handle : ToRemove)
	{
		RemoveTimer(Handle);
	}
}

void FTimerManager::PauseTimer(FTimerHandle InHandle)
{
	if (FTimerData* Timer = FindTimer(InHandle); Timer && !Timer->bPaused)
	{
		Timer->bPaused = true;
		Timer->PausedRemaining = Timer->ExpireTime - InternalTime;
	}
}

void FTimerManager::UnPauseTimer(FTimerHandle InHandle)
{
	if (FTimerData* Timer = FindTimer(InHandle); Timer && Timer->bPaused)
	{
		Timer->bPaused = false;
		Timer->ExpireTime = InternalTime + Timer->PausedRemaining;
	}
}

bool FTimerManager::TimerExists(FTimerHandle InHandle) const
{
	return FindTimer(InHandle) != nullptr;
}

bool FTimerManager::IsTimerActive(FTimerHandle InHandle) const
{
	const FTimerData* Timer = FindTimer(InHandle);
	return Timer && !Timer->bPaused;
}

bool FTimerManager::IsTimerPaused(FTimerHandle InHandle) const
{
	const FTimerData* Timer = FindTimer(InHandle);
	return Timer && Timer->bPaused;
}

bool FTimerManager::IsTimerPending(FTimerHandle InHandle) const
{
	const FTimerData* Timer = FindTimer(InHandle);
	return Timer && Timer->bPending;
}

float FTimerManager::GetTimerRate(FTimerHandle InHandle) const
{
	const FTimerData* Timer = FindTimer(InHandle);
	return Timer ? static_cast<float>(Timer->Rate) : -1.f;
}

float FTimerManager::GetTimerElapsed(FTimerHandle InHandle) const
{
	const FTimerData* Timer = FindTimer(InHandle);
	if (!Timer)
	{
		return -1.f;
	}
	const double Remaining = Timer->bPaused ? Timer->PausedRemaining : Timer->ExpireTime - InternalTime;
	return static_cast<float>(Timer->Rate - Remaining);
}

float FTimerManager::GetTimerRemaining(FTimerHandle InHandle) const
{
	const FTimerData* Timer = FindTimer(InHandle);
	if (!Timer)
	{
		return -1.f;
	}
	return static_cast<float>(Timer->bPaused ? Timer->PausedRemaining : Timer->ExpireTime - InternalTime);
}

void FTimerManager::Tick(float DeltaTime)
{
	if (bTicking)
	{
		return;
	}
	bTicked = true;
	bTicking = true;
	if (FMath::IsFinite(DeltaTime) && DeltaTime > 0.f)
	{
		InternalTime += DeltaTime;
	}

	for (;;)
	{
		// The earliest due timer that was scheduled before this tick.
		FTimerData* Due = nullptr;
		for (FTimerData* Timer : Timers)
		{
			if (!Timer->bRemoved && !Timer->bPending && !Timer->bPaused && Timer->ExpireTime <= InternalTime && (!Due || Timer->ExpireTime < Due->ExpireTime))
			{
				Due = Timer;
			}
		}
		if (!Due)
		{
			break;
		}
		if (!Due->IsBound())
		{
			Due->bRemoved = true;
			continue;
		}
		int32 CallCount = 1;
		if (Due->bLoop && Due->Rate > 0.0)
		{
			CallCount = static_cast<int32>((InternalTime - Due->ExpireTime) / Due->Rate) + 1;
			Due->ExpireTime += CallCount * Due->Rate;
		}
		else
		{
			Due->bRemoved = true;
		}
		// The entry stays allocated until the loop ends, even if the call clears it.
		for (int32 Call = 0; Call < CallCount; ++Call)
		{
			Due->Execute();
			if (Due->bRemoved && Due->bLoop)
			{
				break;
			}
		}
	}

	bTicking = false;
	for (int32 Index = Timers.Num() - 1; Index >= 0; --Index)
	{
		if (Timers[Index]->bRemoved)
		{
			delete Timers[Index];
			Timers.RemoveAt(Index);
		}
	}
	for (FTimerData* Timer : Timers)
	{
		if (Timer->bPending)
		{
			Timer->bPending = false;
			if (Timer->ExpireTime < 0.0)
			{
				// Next-tick timers set during this tick fire at the next one.
				Timer->ExpireTime = InternalTime;
			}
		}
	}
}

FString FTimerHandle::ToString() const
{
	return FString::Printf(TEXT("%llu"), static_cast<unsigned long long>(Handle));
}
