// FTSTicker: thread-safe registry of tick callbacks fired by the game thread's loop, and FTSTickerObjectBase.
#pragma once

#include "CoreTypes.h"
#include "Containers/Array.h"
#include "Containers/UnrealString.h"
#include "Delegates/Delegate.h"
#include "HAL/CriticalSection.h"
#include "Templates/Function.h"
#include "Templates/SharedPointer.h"
#include <atomic>

// Returns true to keep ticking, false to be removed.
DECLARE_DELEGATE_RetVal_OneParam(bool, FTickerDelegate, float);

class CORE_API FTSTicker
{
public:
	struct FElement
	{
		FElement(FTSTicker* InOwner, double InFireTime, float InDelayTime, const FTickerDelegate& InDelegate);
		FElement(FTSTicker* InOwner, double InFireTime, float InDelayTime, const TCHAR* InName, TFunction<bool(float)>&& InFunction);

		// Calls the callback; false when it asks to stop or can no longer be called.
		bool Fire(float DeltaTime);

		FString Name;
		double FireTime;
		float DelayTime;
		FTickerDelegate Delegate;
		TFunction<bool(float)> Function;
		std::atomic<FTSTicker*> Owner;
		std::atomic<bool> bRemoved{false};
		// Held while the callback runs, so that removal from another thread waits for it to return.
		FCriticalSection ExecutionLock;
	};

	// Valid while the ticker is registered.
	using FDelegateHandle = TWeakPtr<FElement>;

	FTSTicker() = default;
	~FTSTicker();
	FTSTicker(const FTSTicker&) = delete;
	FTSTicker& operator=(const FTSTicker&) = delete;

	// The ticker that the host's loop ticks every frame on the game thread.
	static FTSTicker& GetCoreTicker();

	// Fires InDelegate from the next Tick once InDelay seconds have passed, then every InDelay seconds.
	// Thread-safe.
	FDelegateHandle AddTicker(const FTickerDelegate& InDelegate, float InDelay = 0.0f);
	FDelegateHandle AddTicker(const TCHAR* InName, float InDelay, TFunction<bool(float)> Function);

	// Thread-safe; safe from inside any ticker's callback. When the callback is running on another thread,
	// waits until it returns, so the callback's owner may be destroyed afterwards.
	static void RemoveTicker(FDelegateHandle Handle);

	// Advances the ticker's clock and fires every due callback; callbacks added during the tick wait for the next.
	void Tick(float DeltaTime);
	// Removes every ticker.
	void Reset();
	UE_STANDIN_ONLY int32 NumTickers() const;

private:
	void Detach(const FElement* Element);

	mutable FCriticalSection ElementsLock;
	TArray<TSharedPtr<FElement>> Elements;
	double CurrentTime = 0.0;
};

// Base for objects that tick while they exist.
class CORE_API FTSTickerObjectBase
{
public:
	virtual bool Tick(float DeltaTime) = 0;

protected:
	explicit FTSTickerObjectBase(float InDelay = 0.0f, FTSTicker& InTicker = FTSTicker::GetCoreTicker());
	virtual ~FTSTickerObjectBase();

private:
	FTSTicker::FDelegateHandle TickHandle;
};
