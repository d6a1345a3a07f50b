// SWidget, SNullWidget, slots and children collections, SCompoundWidget and the active timers.
#include "Widgets/SWidget.h"

#include "Application/SlateApplicationBase.h"
#include "HAL/PlatformTime.h"
#include "Layout/BasicLayoutWidgetSlot.h"
#include "Layout/Children.h"
#include "Layout/SlotBase.h"
#include "Widgets/DeclarativeSyntaxSupport.h"
#include "Widgets/SCompoundWidget.h"
#include "Widgets/SLeafWidget.h"
#include "Widgets/SNullWidget.h"
#include "Widgets/SWindow.h"

namespace
{
	/** The empty widget behind SNullWidget::NullWidget. */
	class SNullWidgetContent : public SLeafWidget
	{
	public:
		virtual int32 OnPaint(const FPaintArgs&, const FGeometry&, const FSlateRect&, FSlateWindowElementList&, int32 LayerId, const FWidgetStyle&, bool) const override
		{
			return LayerId;
		}
		virtual FVector2D ComputeDesiredSize(float) const override { return FVector2D(0.0, 0.0); }
	};

	TSharedRef<SWidget> MakeNullWidget()
	{
		TSharedRef<SWidget> Widget = MakeShared<SNullWidgetContent>();
		Widget->SetDebugInfo("SNullWidget", __FILE__, __LINE__, sizeof(SNullWidgetContent));
		return Widget;
	}

	double GetSlateTime()
	{
		return FSlateApplicationBase::IsInitialized() ? FSlateApplicationBase::Get().GetCurrentTime() : FPlatformTime::Seconds();
	}
}

// Slots of every widget default to the null widget, so it must exist before any other static widget state.
__attribute__((init_priority(101))) TSharedRef<SWidget> SNullWidget::NullWidget = MakeNullWidget();
__attribute__((init_priority(101))) FNoChildren FNoChildren::NoChildrenInstance;

// FActiveTimerHandle

FActiveTimerHandle::FActiveTimerHandle(double InExecutionPeriod, FWidgetActiveTimerDelegate InTimerFunction, double InNextExecutionTime)
	: ExecutionPeriod(InExecutionPeriod), NextExecutionTime(InNextExecutionTime), TimerFunction(MoveTemp(InTimerFunction))
{
}

bool FActiveTimerHandle::UpdateExecutionPendingState(double CurrentTime)
{
	bPendingExecution = CurrentTime >= NextExecutionTime;
	return bPendingExecution;
}

EActiveTimerReturnType FActiveTimerHandle::ExecuteIfPending(double CurrentTime, float DeltaTime)
{
	if (!UpdateExecutionPendingState(CurrentTime))
	{
		return EActiveTimerReturnType::Continue;
	}
	bPendingExecution = false;
	NextExecutionTime = CurrentTime + ExecutionPeriod;
	if (!TimerFunction.IsBound())
	{
		return EActiveTimerReturnType::Stop;
	}
	return TimerFunction.Execute(CurrentTime, DeltaTime);
}

// SWidget

SWidget::SWidget()
	: Visibility(EVisibility::Visible), EnabledState(true), TypeOfWidget(TEXT("SWidget"))
{
}

SWidget::~SWidget() = default;

void SWidget::SWidgetConstruct(const FSlateBaseNamedArgs& Args)
{
	if (Args._ToolTipText.IsSet())
	{
		ToolTipText = Args._ToolTipText;
	}
	if (Args._Cursor.IsSet())
	{
		Cursor = Args._Cursor;
	}
	EnabledState = Args._IsEnabled;
	Visibility = Args._Visibility;
	RenderOpacity = Args._RenderOpacity;
	Tag = Args._Tag;
	Clipping = Args._Clipping;
	MetaData.Append(Args.MetaData);
}

void SWidget::SetDebugInfo(const ANSICHAR* InType, const ANSICHAR* InFile, int32 OnLine, size_t InAllocSize)
{
	TypeOfWidget = FName(InType);
	CreatedInLocation = FName(*FString::Printf(TEXT("%s(%d)"), *FString(InFile ? InFile : ""), OnLine));
}

FString SWidget::GetReadableLocation() const
{
	return CreatedInLocation.ToString();
}

void SWidget::AssignParentWidget(TSharedPtr<SWidget> InParent)
{
	if (this == &SNullWidget::NullWidget.Get())
	{
		return;
	}
	ParentWidgetPtr = InParent;
}

bool SWidget::ConditionallyDetatchParentWidget(SWidget* InExpectedParent)
{
	TSharedPtr<SWidget> Parent = ParentWidgetPtr.Pin();
	if (Parent.Get() == InExpectedParent)
	{
		ParentWidgetPtr.Reset();
		return true;
	}
	return false;
}

void SWidget::SetVisibility(TAttribute<EVisibility> InVisibility)
{
	Visibility = MoveTemp(InVisibility);
}

void SWidget::SetEnabled(TAttribute<bool> InEnabledState)
{
	EnabledState = MoveTemp(InEnabledState);
}

void SWidget::SetToolTipText(const TAttribute<FText>& InToolTipText)
{
	ToolTipText = InToolTipText;
}

void SWidget::SetToolTipText(const FText& InToolTipText)
{
	ToolTipText = InToolTipText;
}

bool SWidget::HasKeyboardFocus() const
{
	return FSlateApplicationBase::IsInitialized() && FSlateApplicationBase::Get().GetKeyboardFocusedWidget().Get() == this;
}

bool SWidget::HasFocusedDescendants() const
{
	if (!FSlateApplicationBase::IsInitialized())
	{
		return false;
	}
	TSharedPtr<SWidget> Focused = FSlateApplicationBase::Get().GetKeyboardFocusedWidget();
	if (!Focused.IsValid() || Focused.Get() == this)
	{
		return false;
	}
	for (TSharedPtr<SWidget> Ancestor = Focused->GetParentWidget(); Ancestor.IsValid(); Ancestor = Ancestor->GetParentWidget())
	{
		if (Ancestor.Get() == this)
		{
			return true;
		}
	}
	return false;
}

TSharedRef<FActiveTimerHandle> SWidget::RegisterActiveTimer(float TickPeriod, FWidgetActiveTimerDelegate TickFunction)
{
	TSharedRef<FActiveTimerHandle> Handle = MakeShared<FActiveTimerHandle>(TickPeriod, MoveTemp(TickFunction), GetSlateTime() + TickPeriod);
	ActiveTimers.Add(Handle);
	return Handle;
}

void SWidget::UnRegisterActiveTimer(const TSharedRef<FActiveTimerHandle>& ActiveTimerHandle)
{
	ActiveTimers.Remove(ActiveTimerHandle);
}

void SWidget::ExecuteActiveTimers(double CurrentTime, float DeltaTime)
{
	// A timer may register or unregister timers while it runs.
	const TArray<TSharedRef<FActiveTimerHandle>> Timers = ActiveTimers;
	for (const TSharedRef<FActiveTimerHandle>& Timer : Timers)
	{
		if (!ActiveTimers.Contains(Timer))
		{
			continue;
		}
		if (Timer->ExecuteIfPending(CurrentTime, DeltaTime) == EActiveTimerReturnType::Stop)
		{
			ActiveTimers.Remove(Timer);
		}
	}
}

namespace UE::Slate
{
	bool IsWidgetAndAncestorsEnabled(const SWidget& Widget)
	{
		if (!Widget.IsEnabled())
		{
			return false;
		}
		for (TSharedPtr<SWidget> Ancestor = Widget.GetParentWidget(); Ancestor.IsValid(); Ancestor = Ancestor->GetParentWidget())
		{
			if (!Ancestor->IsEnabled())
			{
				return false;
			}
		}
		return true;
	}

	bool IsWidgetAndAncestorsVisible(const SWidget& Widget)
	{
		if (!Widget.GetVisibility().IsVisible())
		{
			return false;
		}
		for (TSharedPtr<SWidget> Ancestor = Widget.GetParentWidget(); Ancestor.IsValid(); Ancestor = Ancestor->GetParentWidget())
		{
			if (!Ancestor->GetVisibility().IsVisible())
			{
				return false;
			}
		}
		return true;
	}

	TSharedPtr<SWindow> FindWindowOfWidget(const SWidget& Widget)
	{
		if (!Widget.DoesSharedInstanceExist())
		{
			return TSharedPtr<SWindow>();
		}
		TSharedPtr<SWidget> Current = ConstCastSharedRef<SWidget>(Widget.AsShared());
		while (Current.IsValid())
		{
			if (dynamic_cast<SWindow*>(Current.Get()) != nullptr)
			{
				return StaticCastSharedPtr<SWindow>(Current);
			}
			Current = Current->GetParentWidget();
		}
		return TSharedPtr<SWindow>();
	}
}

// FSlotBase

FSlotBase::FSlotBase() : Widget(SNullWidget::NullWidget)
{
}

FSlotBase::FSlotBase(const TSharedRef<SWidget>& InWidget) : Widget(InWidget)
{
}

FSlotBase::~FSlotBase()
{
	DetachParentFromContent();
}

SWidget* FSlotBase::GetOwnerWidget() const
{
	return Owner ? Owner->GetOwnerPtr() : nullptr;
}

void FSlotBase::SetOwner(const FChildren& Children)
{
	if (Owner != &Children)
	{
		DetachParentFromContent();
		Owner = &Children;
		AssignParentToContent();
	}
}

void FSlotBase::AttachWidget(const TSharedRef<SWidget>& InWidget)
{
	DetachParentFromContent();
	Widget = InWidget;
	AssignParentToContent();
}

const TSharedPtr<SWidget> FSlotBase::DetachWidget()
{
	if (Widget == SNullWidget::NullWidget)
	{
		return TSharedPtr<SWidget>();
	}
	DetachParentFromContent();
	TSharedPtr<SWidget> Detached = Widget;
	Widget = SNullWidget::NullWidget;
	return Detached;
}

void FSlotBase::AssignParentToContent()
{
	SWidget* OwnerWidget = GetOwnerWidget();
	if (OwnerWidget && OwnerWidget->DoesSharedInstanceExist())
	{
		Widget->AssignParentWidget(OwnerWidget->AsShared());
	}
}

void FSlotBase::DetachParentFromContent()
{
	if (SWidget* OwnerWidget = GetOwnerWidget())
	{
		Widget->ConditionallyDetatchParentWidget(OwnerWidget);
	}
}

// FChildren

void FChildren::AssignParentTo(const TSharedRef<SWidget>& Child) const
{
	if (Owner && Owner->DoesSharedInstanceExist())
	{
		Child->AssignParentWidget(Owner->AsShared());
	}
}

void FChildren::DetachParentFrom(const TSharedRef<SWidget>& Child) const
{
	if (Owner)
	{
		Child->ConditionallyDetatchParentWidget(Owner);
	}
}

TSharedRef<SWidget> FNoChildren::GetChildAt(int32 Index)
{
	check(false);
	return SNullWidget::NullWidget;
}

TSharedRef<const SWidget> FNoChildren::GetChildAt(int32 Index) const
{
	check(false);
	return SNullWidget::NullWidget;
}

// FSingleWidgetChildrenWithBasicLayoutSlot

FSingleWidgetChildrenWithBasicLayoutSlot::FSingleWidgetChildrenWithBasicLayoutSlot(SWidget* InOwner)
	: FChildren(InOwner), PaddingAttribute(FMargin(0))
{
	SetOwner(*this);
}

FSingleWidgetChildrenWithBasicLayoutSlot::FSingleWidgetChildrenWithBasicLayoutSlot(SWidget* InOwner, const FMargin& InPadding, EHorizontalAlignment InHAlign, EVerticalAlignment InVAlign)
	: FChildren(InOwner), PaddingAttribute(InPadding), HAlignment(InHAlign), VAlignment(InVAlign)
{
	SetOwner(*this);
}

TSharedRef<SWidget> FSingleWidgetChildrenWithBasicLayoutSlot::GetChildAt(int32 Index)
{
	check(Index == 0);
	return GetWidget();
}

TSharedRef<const SWidget> FSingleWidgetChildrenWithBasicLayoutSlot::GetChildAt(int32 Index) const
{
	check(Index == 0);
	return GetWidget();
}

// SCompoundWidget

SCompoundWidget::SCompoundWidget()
	: ChildSlot(this), ColorAndOpacity(FLinearColor(1.0f, 1.0f, 1.0f, 1.0f)), ForegroundColor(FSlateColor::UseForeground())
{
}

FVector2D SCompoundWidget::ComputeDesiredSize(float LayoutScaleMultiplier) const
{
	const EVisibility ChildVisibility = ChildSlot.GetWidget()->GetVisibility();
	if (ChildVisibility == EVisibility::Collapsed)
	{
		return FVector2D(0.0, 0.0);
	}
	return ChildSlot.GetWidget()->ComputeDesiredSize(LayoutScaleMultiplier) + ChildSlot.GetPadding().GetDesiredSize();
}
