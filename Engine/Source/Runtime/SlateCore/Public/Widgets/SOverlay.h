// SOverlay: a panel that stacks its slots on top of each other, ordered by Z order.
#pragma once

#include "CoreTypes.h"
#include "Layout/BasicLayoutWidgetSlot.h"
#include "Layout/Children.h"
#include "Widgets/DeclarativeSyntaxSupport.h"
#include "Widgets/SPanel.h"

class SLATECORE_API SOverlay : public SPanel
{
public:
	class FOverlaySlot : public TBasicLayoutWidgetSlot<FOverlaySlot>
	{
	public:
		explicit FOverlaySlot(int32 InZOrder) : TBasicLayoutWidgetSlot<FOverlaySlot>(HAlign_Fill, VAlign_Fill), ZOrder(InZOrder) {}

		int32 GetZOrder() const { return ZOrder; }

		/** Higher Z orders are drawn on top; slots are kept sorted by it. */
		int32 ZOrder;
	};

	using FScopedWidgetSlotArguments = TPanelChildren<FOverlaySlot>::FScopedWidgetSlotArguments;

	/** A slot for `+ SOverlay::Slot()`; declared slots stack in order. */
	static FOverlaySlot::FSlotArguments Slot() { return FOverlaySlot::FSlotArguments(MakeUnique<FOverlaySlot>(INDEX_NONE)); }
	static FOverlaySlot::FSlotArguments Slot(int32 ZOrder) { return FOverlaySlot::FSlotArguments(MakeUnique<FOverlaySlot>(ZOrder)); }

	SLATE_BEGIN_ARGS(SOverlay) {}
		SLATE_SLOT_ARGUMENT(FOverlaySlot, Slots)
	SLATE_END_ARGS()

	SOverlay();
	void Construct(const FArguments& InArgs);

	/** Adds a slot; INDEX_NONE puts it above every existing slot. */
	FScopedWidgetSlotArguments AddSlot(int32 ZOrder = INDEX_NONE);
	/** Removes the slot with that Z order (INDEX_NONE: the top one); false when there is none. */
	bool RemoveSlot(int32 ZOrder = INDEX_NONE);
	bool RemoveSlot(TSharedRef<SWidget> Widget);
	void ClearChildren() { Children.Empty(); }
	int32 GetNumWidgets() const { return Children.Num(); }
	UE_STANDIN_ONLY FOverlaySlot& GetSlot(int32 SlotIndex) { return Children[SlotIndex]; }

	virtual FChildren* GetChildren() override { return &Children; }

protected:
	TPanelChildren<FOverlaySlot> Children;
};
