// FTSTicker and FTSTickerObjectBase.
#include "Containers/Ticker.h"

FTSTicker::FElement::FElement(FTSTicker* InOwner, double InFireTime, float InDelayTime, const FTickerDelegate& InDelegate)
	: FireTime(InFireTime), DelayTime(InDelayTime), Delegate(InDelegate), Owner(InOwner)
{
}

FTSTicker::FElement::FElement(FTSTicker* InOwner, double InFireTime, float InDelayTime, const TCHAR* InName, TFunction<bool(float)>&& InFunction)
	: Name(InName ? InName : TEXT("")), FireTime(InFireTime), DelayTime(InDelayTime), Function(MoveTemp(InFunction)), Owner(InOwner)
{
}

bool FTSTicker::FElement::Fire(float DeltaTime)
{
	if (Function)
	{
		return Function(DeltaTime);
	}
	if (Delegate.IsBound())
	{
		return Delegate.Execute(DeltaTime);
	}
	return false;
}

FTSTicker::~FTSTicker()
{
	Reset();
}

FTSTicker& FTSTicker::GetCoreTicker()
{
	static FTSTicker Ticker;
	return Ticker;
}

FTSTicker::FDelegateHandle FTSTicker::AddTicker(const FTickerDelegate& InDelegate, float InDelay)
{
	FScopeLock Lock(&ElementsLock);
	TSharedPtr<FElement> Element = MakeShared<FElement>(this, CurrentTime + InDelay, InDelay, InDelegate);
	Elements.Add(Element);
	return Element;
}

FTSTicker::FDelegateHandle FTSTicker::AddTicker(const TCHAR* InName, float InDelay, TFunction<bool(float)> Function)
{
	FScopeLock Lock(&ElementsLock);
	TSharedPtr<FElement> Element = MakeShared<FElement>(this, CurrentTime + InDelay, InDelay, InName, MoveTemp(Function));
	Elements.Add(Element);
	return Element;
}

void FTSTicker::RemoveTicker(FDelegateHandle Handle)
{
	TSharedPtr<FElement> Element = Handle.Pin();
	if (!Element.IsValid())
	{
		return;
	}
	FScopeLock ExecutionLock(&Element->ExecutionLock);
	Element->bRemoved = true;
	if (FTSTicker* Owner = Element->Owner.exchange(nullptr))
	{
		Owner->Detach(Element.Get());
	}
}

void FTSTicker::Detach(const FElement* Element)
{
	FScopeLock Lock(&ElementsLock);
	Elements.RemoveAll([Element](const TSharedPtr<FElement>& Entry) { return Entry.Get() == Element; });
}

void FTSTicker::Tick(float DeltaTime)
{
	TArray<TSharedPtr<FElement>> Snapshot;
	double Now;
	{
		FScopeLock Lock(&ElementsLock);
		CurrentTime += DeltaTime;
		Now = CurrentTime;
		Snapshot = Elements;
	}
	for (const TSharedPtr<FElement>& Element : Snapshot)
	{
		if (Element->bRemoved || Element->FireTime > Now)
		{
			continue;
		}
		FScopeLock ExecutionLock(&Element->ExecutionLock);
		if (Element->bRemoved)
		{
			continue;
		}
		if (Element->Fire(DeltaTime))
		{
			Element->FireTime = Now + Element->DelayTime;
		}
		else
		{
			Element->bRemoved = true;
			if (FTSTicker* Owner = Element->Owner.exchange(nullptr))
			{
				Owner->Detach(Element.Get());
			}
		}
	}
}

void FTSTicker::Reset()
{
	TArray<TSharedPtr<FElement>> Removed;
	{
		FScopeLock Lock(&ElementsLock);
		Removed = MoveTemp(Elements);
		Elements.Empty();
	}
	for (const TSharedPtr<FElement>& Element : Removed)
	{
		Element->bRemoved = true;
		Element->Owner = nullptr;
	}
}

int32 FTSTicker::NumTickers() const
{
	FScopeLock Lock(&ElementsLock);
	return Elements.Num();
}

FTSTickerObjectBase::FTSTickerObjectBase(float InDelay, FTSTicker& InTicker)
{
	TickHandle = InTicker.AddTicker(TEXT("FTSTickerObjectBase"), InDelay, [this](float DeltaTime) { return Tick(DeltaTime); });
}

FTSTickerObjectBase::~FTSTickerObjectBase()
{
	FTSTicker::RemoveTicker(TickHandle);
}
