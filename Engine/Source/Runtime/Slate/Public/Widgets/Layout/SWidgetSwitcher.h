// SWidgetSwitcher: holds several slots and shows one of them, chosen by index (an attribute read when asked).
#pragma once

#include "CoreTypes.h"
#include "Layout/BasicLayoutWidgetSlot.h"
#include "Layout/Children.h"
#include "Widgets/DeclarativeSyntaxSupport.h"
#include "Widgets/SPanel.h"

class SLATE_API SWidgetSwitcher : public SPanel
{
public:
	class FSlot : public TBasicLayoutWidgetSlot<FSlot>
	{
	public:
		FSlot() : TBasicLayoutWidgetSlot<FSlot>(HAlign_Fill, VAlign_Fill) {}
	};

	using FScopedWidgetSlotArguments = TPanelChildren<FSlot>::FScopedWidgetSlotArguments;

	static FSlot::FSlotArguments Slot() { return FSlot::FSlotArguments(MakeUnique<FSlot>()); }

	SLATE_BEGIN_ARGS(SWidgetSwitcher) : _WidgetIndex(0) {}
		SLATE_SLOT_ARGUMENT(FSlot, Slots)
		SLATE_ATTRIBUTE(int32, WidgetIndex)
	SLATE_END_ARGS()

	SWidgetSwitcher();
	void Construct(const FArguments& InArgs);

	FScopedWidgetSlotArguments AddSlot(int32 SlotIndex = INDEX_NONE);
	int32 RemoveSlot(TSharedRef<SWidget> WidgetToRemove) { return AllChildren.Remove(WidgetToRemove); }
	int32 GetNumWidgets() const { return AllChildren.Num(); }

	/** The index of the shown slot as the attribute gives it now. */
	int32 GetActiveWidgetIndex() const { return WidgetIndex.Get(); }
	void SetActiveWidgetIndex(int32 Index) { WidgetIndex = Index; }
	void SetActiveWidget(TSharedRef<SWidget> Widget);
	/** The shown widget; null when the index is out of range. */
	TSharedPtr<SWidget> GetActiveWidget() const;
	TSharedPtr<SWidget> GetWidget(int32 SlotIndex) const;
	int32 GetWidgetIndex(TSharedRef<SWidget> Widget) const;

	/** Only the shown slot's widget is a child for layout, input and ticks. */
	virtual FChildren* GetChildren() override { return &ActiveChild; }
	virtual FChildren* GetAllChildren() override { return &AllChildren; }

private:
	/** The children that the switcher shows: the active slot's widget alone. */
	class FActiveChild : public FChildren
	{
	public:
		explicit FActiveChild(SWidgetSwitcher* InOwner) : FChildren(InOwner), Switcher(InOwner) {}
		virtual int32 Num() const override { return Switcher->GetActiveWidget().IsValid() ? 1 : 0; }
		virtual TSharedRef<SWidget> GetChildAt(int32 Index) override { return Switcher->GetActiveWidget().ToSharedRef(); }
		virtual TSharedRef<const SWidget> GetChildAt(int32 Index) const override { return Switcher->GetActiveWidget().ToSharedRef(); }

	private:
		SWidgetSwitcher* Switcher;
	};

	TPanelChildren<FSlot> AllChildren;
	FActiveChild ActiveChild;
	TAttribute<int32> WidgetIndex;
};
