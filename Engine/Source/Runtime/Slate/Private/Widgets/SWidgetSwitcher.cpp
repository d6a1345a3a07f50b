// SWidgetSwitcher: slots, the active index and the one child it shows.
#include "Widgets/Layout/SWidgetSwitcher.h"

SWidgetSwitcher::SWidgetSwitcher() : AllChildren(this), ActiveChild(this)
{
}

void SWidgetSwitcher::Construct(const FArguments& InArgs)
{
	for (FSlot::FSlotArguments& Arg : const_cast<TArray<FSlot::FSlotArguments>&>(InArgs._Slots))
	{
		AllChildren.AddSlot(MoveTemp(Arg));
	}
	WidgetIndex = InArgs._WidgetIndex;
}

SWidgetSwitcher::FScopedWidgetSlotArguments SWidgetSwitcher::AddSlot(int32 SlotIndex)
{
	return FScopedWidgetSlotArguments(MakeUnique<FSlot>(), AllChildren, SlotIndex);
}

void SWidgetSwitcher::SetActiveWidget(TSharedRef<SWidget> Widget)
{
	const int32 Index = GetWidgetIndex(Widget);
	if (Index != INDEX_NONE)
	{
		WidgetIndex = Index;
	}
}

TSharedPtr<SWidget> SWidgetSwitcher::GetActiveWidget() const
{
	return GetWidget(WidgetIndex.Get());
}

TSharedPtr<SWidget> SWidgetSwitcher::GetWidget(int32 SlotIndex) const
{
	return AllChildren.IsValidIndex(SlotIndex) ? TSharedPtr<SWidget>(AllChildren[SlotIndex].GetWidget()) : TSharedPtr<SWidget>();
}

int32 SWidgetSwitcher::GetWidgetIndex(TSharedRef<SWidget> Widget) const
{
	for (int32 Index = 0; Index < AllChildren.Num(); ++Index)
	{
		if (AllChildren[Index].GetWidget() == Widget)
		{
			return Index;
		}
	}
	return INDEX_NONE;
}
