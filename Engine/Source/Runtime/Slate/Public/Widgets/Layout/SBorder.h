// SBorder: a compound widget that draws a brush behind its one child, with padding and alignment.
#pragma once

#include "CoreTypes.h"
#include "Styling/CoreStyle.h"
#include "Types/WidgetMouseEventsDelegate.h"
#include "Widgets/DeclarativeSyntaxSupport.h"
#include "Widgets/SCompoundWidget.h"

// Draws a brush behind one child held in ChildSlot. The slot holds the alignment and padding. The
// border itself holds the brush, its background tint, a desired-size scale and the disabled-effect
// flag, each an attribute that is either a fixed value or a binding. The setters only swap stored
// values or bindings and rebuild nothing. Mouse button down, up and double-click each have an
// override here and a stored delegate that callers can supply as an argument or replace later.
class SLATE_API SBorder : public SCompoundWidget
{
public:
	// By default the child fills both directions with 2 units of padding on each side, the brush
	// is the core "Border" brush in opaque white, content and size scale are 1 by 1, and the
	// foreground colour is inherited.
	SLATE_BEGIN_ARGS(SBorder)
		: _Content()
		, _HAlign(HAlign_Fill)
		, _VAlign(VAlign_Fill)
		, _Padding(FMargin(2.0f))
		, _ContentScale(FVector2D(1.0, 1.0))
		, _DesiredSizeScale(FVector2D(1.0, 1.0))
		, _ColorAndOpacity(FLinearColor(1.0f, 1.0f, 1.0f, 1.0f))
		, _BorderImage(FCoreStyle::Get().GetBrush("Border"))
		, _BorderBackgroundColor(FLinearColor(1.0f, 1.0f, 1.0f, 1.0f))
		, _ForegroundColor(FSlateColor::UseForeground())
		, _ShowEffectWhenDisabled(true)
		, _FlipForRightToLeftFlowDirection(false)
		{}
		SLATE_DEFAULT_SLOT(FArguments, Content)
		SLATE_ARGUMENT(EHorizontalAlignment, HAlign)
		SLATE_ARGUMENT(EVerticalAlignment, VAlign)
		SLATE_ATTRIBUTE(FMargin, Padding)
		SLATE_EVENT(FPointerEventHandler, OnMouseButtonDown)
		SLATE_EVENT(FPointerEventHandler, OnMouseButtonUp)
		SLATE_EVENT(FPointerEventHandler, OnMouseMove)
		SLATE_EVENT(FPointerEventHandler, OnMouseDoubleClick)
		SLATE_ARGUMENT(FVector2D, ContentScale)
		SLATE_ATTRIBUTE(FVector2D, DesiredSizeScale)
		SLATE_ATTRIBUTE(FLinearColor, ColorAndOpacity)
		SLATE_ATTRIBUTE(const FSlateBrush*, BorderImage)
		SLATE_ATTRIBUTE(FSlateColor, BorderBackgroundColor)
		SLATE_ATTRIBUTE(FSlateColor, ForegroundColor)
		SLATE_ARGUMENT(bool, ShowEffectWhenDisabled)
		SLATE_ARGUMENT(bool, FlipForRightToLeftFlowDirection)
	SLATE_END_ARGS()

	SBorder();
	void Construct(const FArguments& InArgs);

	// Replaces the single child; the previous child is no longer in the slot.
	void SetContent(TSharedRef<SWidget> InContent) { ChildSlot[InContent]; }
	const TSharedRef<SWidget>& GetContent() const { return ChildSlot.GetWidget(); }
	// Leaves the slot without the child it held.
	void ClearContent() { ChildSlot.DetachWidget(); }

	// Tints the brush, not the content; the content's colour comes from the separate foreground
	// colour.
	void SetBorderBackgroundColor(TAttribute<FSlateColor> InColorAndOpacity) { BorderBackgroundColor = MoveTemp(InColorAndOpacity); }
	// Evaluated on every call, so a bound colour reports the getter's current value.
	FSlateColor GetBorderBackgroundColor() const { return BorderBackgroundColor.Get(); }
	// Multiplies the size the border asks for: 1 by 1 leaves it unchanged, and 2 by 1 asks for
	// twice the width at the same height.
	void SetDesiredSizeScale(TAttribute<FVector2D> InDesiredSizeScale) { DesiredSizeScale = MoveTemp(InDesiredSizeScale); }
	void SetHAlign(EHorizontalAlignment HAlign) { ChildSlot.SetHorizontalAlignment(HAlign); }
	void SetVAlign(EVerticalAlignment VAlign) { ChildSlot.SetVerticalAlignment(VAlign); }
	// Padding lives on the slot rather than the border, so GetPadding reads it back from the slot.
	void SetPadding(TAttribute<FMargin> InPadding) { ChildSlot.SetPadding(MoveTemp(InPadding)); }
	UE_STANDIN_ONLY FMargin GetPadding() const { return ChildSlot.GetPadding(); }
	UE_STANDIN_ONLY EHorizontalAlignment GetHAlign() const { return ChildSlot.GetHorizontalAlignment(); }
	UE_STANDIN_ONLY EVerticalAlignment GetVAlign() const { return ChildSlot.GetVerticalAlignment(); }
	void SetShowEffectWhenDisabled(TAttribute<bool> InShowEffectWhenDisabled) { ShowDisabledEffect = MoveTemp(InShowEffectWhenDisabled); }
	void SetBorderImage(TAttribute<const FSlateBrush*> InBorderImage) { BorderImage = MoveTemp(InBorderImage); }
	/** The brush drawn behind the content. */
	const FSlateBrush* GetBorderImage() const { return BorderImage.Get(); }
	// Each of these setters replaces whatever handler of that kind is stored, including one given
	// at construction.
	void SetOnMouseButtonDown(FPointerEventHandler EventHandler) { MouseButtonDownHandler = EventHandler; }
	void SetOnMouseButtonUp(FPointerEventHandler EventHandler) { MouseButtonUpHandler = EventHandler; }
	void SetOnMouseDoubleClick(FPointerEventHandler EventHandler) { MouseDoubleClickHandler = EventHandler; }

	virtual FReply OnMouseButtonDown(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent) override;
	virtual FReply OnMouseButtonUp(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent) override;
	virtual FReply OnMouseButtonDoubleClick(const FGeometry& InMyGeometry, const FPointerEvent& InMouseEvent) override;

protected:
	// A pointer to a brush owned elsewhere, not a copy; the default points into the core style
	// set.
	TAttribute<const FSlateBrush*> BorderImage;
	TAttribute<FSlateColor> BorderBackgroundColor;
	TAttribute<FVector2D> DesiredSizeScale;
	TAttribute<bool> ShowDisabledEffect;
	FPointerEventHandler MouseButtonDownHandler;
	FPointerEventHandler MouseButtonUpHandler;
	FPointerEventHandler MouseDoubleClickHandler;
};
