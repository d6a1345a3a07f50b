// SScrollBox: a list of slots that scrolls; headless, it keeps a scroll offset and never clips.
#pragma once

#include "CoreTypes.h"
#include "Framework/SlateDelegates.h"
#include "Layout/BasicLayoutWidgetSlot.h"
#include "Layout/Children.h"
#include "Styling/CoreStyle.h"
#include "Styling/SlateTypes.h"
#include "Widgets/DeclarativeSyntaxSupport.h"
#include "Widgets/SBoxPanel.h"
#include "Widgets/SCompoundWidget.h"

enum class EAllowOverscroll : uint8
{
	Yes,
	No,
};

enum class EDescendantScrollDestination : uint8
{
	IntoView,
	TopOrLeft,
	Center,
	BottomOrRight,
};

class SLATE_API SScrollBox : public SCompoundWidget
{
public:
	class FSlot : public TBasicLayoutWidgetSlot<FSlot>
	{
	public:
		FSlot() : TBasicLayoutWidgetSlot<FSlot>(HAlign_Fill, VAlign_Fill) {}

		struct FSlotArguments : public TBasicLayoutWidgetSlot<FSlot>::FSlotArguments
		{
			explicit FSlotArguments(TUniquePtr<FSlot> InSlot) : TBasicLayoutWidgetSlot<FSlot>::FSlotArguments(MoveTemp(InSlot)) {}

			FSlotArguments& AutoSize()
			{
				bAutoSize = true;
				return *this;
			}
			FSlotArguments& FillSize(TAttribute<float> InFillSize)
			{
				bAutoSize = false;
				_FillSize = MoveTemp(InFillSize);
				return *this;
			}

			bool bAutoSize = true;
			TAttribute<float> _FillSize;
		};

		void Construct(const FChildren& SlotOwner, FSlotArguments&& InArgs)
		{
			TBasicLayoutWidgetSlot<FSlot>::Construct(SlotOwner, MoveTemp(InArgs));
			bAutoSize = InArgs.bAutoSize;
			if (InArgs._FillSize.IsSet())
			{
				FillSize = MoveTemp(InArgs._FillSize);
			}
		}

		bool IsAutoSize() const { return bAutoSize; }
		float GetFillSizeValue() const { return FillSize.Get(); }
		void SetAutoSize() { bAutoSize = true; }
		void SetFillSize(TAttribute<float> InFillSize) { bAutoSize = false; FillSize = MoveTemp(InFillSize); }

	private:
		bool bAutoSize = true;
		TAttribute<float> FillSize = 1.0f;
	};

	using FScopedWidgetSlotArguments = TPanelChildren<FSlot>::FScopedWidgetSlotArguments;

	static FSlot::FSlotArguments Slot() { return FSlot::FSlotArguments(MakeUnique<FSlot>()); }

	SLATE_BEGIN_ARGS(SScrollBox)
		: _Style(&FCoreStyle::Get().GetWidgetStyle<FScrollBoxStyle>("ScrollBox"))
		, _Orientation(Orient_Vertical)
		, _ScrollBarVisibility(EVisibility::Visible)
		, _ScrollBarAlwaysVisible(false)
		, _ScrollBarDragFocusCause(EFocusCause::Mouse)
		, _ScrollBarThickness(FVector2D(9.0, 9.0))
		, _ScrollBarPadding(2.0f)
		, _AllowOverscroll(EAllowOverscroll::Yes)
		, _BackPadScrolling(false)
		, _FrontPadScrolling(false)
		, _AnimateWheelScrolling(false)
		, _WheelScrollMultiplier(1.0f)
		, _NavigationDestination(EDescendantScrollDestination::IntoView)
		, _NavigationScrollPadding(0.0f)
		, _ConsumeMouseWheel(EConsumeMouseWheel::WhenScrollingPossible)
		{}
		SLATE_SLOT_ARGUMENT(SScrollBox::FSlot, Slots)
		SLATE_STYLE_ARGUMENT(FScrollBoxStyle, Style)
		SLATE_ARGUMENT(EOrientation, Orientation)
		SLATE_ARGUMENT(EVisibility, ScrollBarVisibility)
		SLATE_ARGUMENT(bool, ScrollBarAlwaysVisible)
		SLATE_ARGUMENT(EFocusCause, ScrollBarDragFocusCause)
		SLATE_ARGUMENT(FVector2D, ScrollBarThickness)
		SLATE_ARGUMENT(FMargin, ScrollBarPadding)
		SLATE_ARGUMENT(EAllowOverscroll, AllowOverscroll)
		SLATE_ARGUMENT(bool, BackPadScrolling)
		SLATE_ARGUMENT(bool, FrontPadScrolling)
		SLATE_ARGUMENT(bool, AnimateWheelScrolling)
		SLATE_ARGUMENT(float, WheelScrollMultiplier)
		SLATE_ARGUMENT(EDescendantScrollDestination, NavigationDestination)
		SLATE_ARGUMENT(float, NavigationScrollPadding)
		SLATE_ARGUMENT(EConsumeMouseWheel, ConsumeMouseWheel)
		SLATE_EVENT(FOnUserScrolled, OnUserScrolled)
	SLATE_END_ARGS()

	SScrollBox();
	void Construct(const FArguments& InArgs);

	FScopedWidgetSlotArguments AddSlot() { return FScopedWidgetSlotArguments(MakeUnique<FSlot>(), Children, INDEX_NONE); }
	UE_STANDIN_ONLY FScopedWidgetSlotArguments InsertSlot(int32 Index) { return FScopedWidgetSlotArguments(MakeUnique<FSlot>(), Children, Index); }
	UE_STANDIN_ONLY FSlot& GetSlot(int32 SlotIndex) { return Children[SlotIndex]; }
	UE_STANDIN_ONLY int32 NumSlots() const { return Children.Num(); }
	/** Removes the slot holding the widget; returns its index or INDEX_NONE. */
	int32 RemoveSlot(const TSharedRef<SWidget>& WidgetToRemove) { return Children.Remove(WidgetToRemove); }
	void ClearChildren() { Children.Empty(); }

	EOrientation GetOrientation() const { return Orientation; }
	void SetOrientation(EOrientation InOrientation) { Orientation = InOrientation; }
	void SetScrollBarVisibility(EVisibility InVisibility) { ScrollBarVisibility = InVisibility; }
	float GetScrollOffset() const { return ScrollOffset; }
	void SetScrollOffset(float NewScrollOffset);
	void ScrollToStart() { SetScrollOffset(0.0f); }
	void ScrollToEnd() { bScrolledToEnd = true; }
	UE_STANDIN_ONLY bool IsScrolledToEnd() const { return bScrolledToEnd; }
	void ScrollDescendantIntoView(const TSharedPtr<SWidget>& WidgetToFind, bool InAnimateScroll = true,
		EDescendantScrollDestination InDestination = EDescendantScrollDestination::IntoView, float Padding = 0.0f) {}

	virtual FChildren* GetChildren() override { return &Children; }

private:
	TPanelChildren<FSlot> Children;
	EOrientation Orientation = Orient_Vertical;
	EVisibility ScrollBarVisibility = EVisibility::Visible;
	float ScrollOffset = 0.0f;
	bool bScrolledToEnd = false;
	FOnUserScrolled OnUserScrolled;
};
