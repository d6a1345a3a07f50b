// SBox: one child with optional width/height overrides and limits.
#pragma once

#include "CoreTypes.h"
#include "Types/SlateStructs.h"
#include "Widgets/DeclarativeSyntaxSupport.h"
#include "Widgets/SCompoundWidget.h"

// Holds one child and stores its sizing rules as FOptionalSize attributes: fixed width and height
// overrides, minimum and maximum desired sizes, and aspect-ratio limits. Each rule can be left
// unset so that it does not apply, or given a value or a binding that is evaluated when read.
// ComputeDesiredSize is where the box's own desired size is derived from these rules and the
// child. Alignment and padding live on the child slot, not in these fields.
class SLATE_API SBox : public SCompoundWidget
{
public:
	// Every size rule defaults to an unset FOptionalSize, so by default no rule applies; padding
	// is zero and the child fills both directions.
	SLATE_BEGIN_ARGS(SBox)
		: _HAlign(HAlign_Fill)
		, _VAlign(VAlign_Fill)
		, _Padding(FMargin(0.0f))
		, _Content()
		, _WidthOverride(FOptionalSize())
		, _HeightOverride(FOptionalSize())
		, _MinDesiredWidth(FOptionalSize())
		, _MinDesiredHeight(FOptionalSize())
		, _MaxDesiredWidth(FOptionalSize())
		, _MaxDesiredHeight(FOptionalSize())
		, _MinAspectRatio(FOptionalSize())
		, _MaxAspectRatio(FOptionalSize())
		{}
		SLATE_ARGUMENT(EHorizontalAlignment, HAlign)
		SLATE_ARGUMENT(EVerticalAlignment, VAlign)
		SLATE_ATTRIBUTE(FMargin, Padding)
		SLATE_DEFAULT_SLOT(FArguments, Content)
		SLATE_ATTRIBUTE(FOptionalSize, WidthOverride)
		SLATE_ATTRIBUTE(FOptionalSize, HeightOverride)
		SLATE_ATTRIBUTE(FOptionalSize, MinDesiredWidth)
		SLATE_ATTRIBUTE(FOptionalSize, MinDesiredHeight)
		SLATE_ATTRIBUTE(FOptionalSize, MaxDesiredWidth)
		SLATE_ATTRIBUTE(FOptionalSize, MaxDesiredHeight)
		SLATE_ATTRIBUTE(FOptionalSize, MinAspectRatio)
		SLATE_ATTRIBUTE(FOptionalSize, MaxAspectRatio)
	SLATE_END_ARGS()

	SBox();
	void Construct(const FArguments& InArgs);

	// Replaces the one child in ChildSlot.
	void SetContent(const TSharedRef<SWidget>& InContent) { ChildSlot[InContent]; }
	const TSharedRef<SWidget>& GetContent() const { return ChildSlot.GetWidget(); }
	void SetHAlign(EHorizontalAlignment HAlign) { ChildSlot.SetHorizontalAlignment(HAlign); }
	void SetVAlign(EVerticalAlignment VAlign) { ChildSlot.SetVerticalAlignment(VAlign); }
	void SetPadding(TAttribute<FMargin> InPadding) { ChildSlot.SetPadding(MoveTemp(InPadding)); }
	// Passing a default-constructed FOptionalSize unsets the override again.
	void SetWidthOverride(TAttribute<FOptionalSize> InWidthOverride) { WidthOverride = MoveTemp(InWidthOverride); }
	void SetHeightOverride(TAttribute<FOptionalSize> InHeightOverride) { HeightOverride = MoveTemp(InHeightOverride); }
	void SetMinDesiredWidth(TAttribute<FOptionalSize> InMinDesiredWidth) { MinDesiredWidth = MoveTemp(InMinDesiredWidth); }
	void SetMinDesiredHeight(TAttribute<FOptionalSize> InMinDesiredHeight) { MinDesiredHeight = MoveTemp(InMinDesiredHeight); }
	void SetMaxDesiredWidth(TAttribute<FOptionalSize> InMaxDesiredWidth) { MaxDesiredWidth = MoveTemp(InMaxDesiredWidth); }
	void SetMaxDesiredHeight(TAttribute<FOptionalSize> InMaxDesiredHeight) { MaxDesiredHeight = MoveTemp(InMaxDesiredHeight); }

	// Each getter evaluates its attribute, so a binding gives the getter's current answer; check
	// IsSet before relying on the value.
	UE_STANDIN_ONLY FOptionalSize GetWidthOverride() const { return WidthOverride.Get(); }
	UE_STANDIN_ONLY FOptionalSize GetHeightOverride() const { return HeightOverride.Get(); }
	UE_STANDIN_ONLY FOptionalSize GetMinDesiredWidth() const { return MinDesiredWidth.Get(); }
	UE_STANDIN_ONLY FOptionalSize GetMinDesiredHeight() const { return MinDesiredHeight.Get(); }
	UE_STANDIN_ONLY FOptionalSize GetMaxDesiredWidth() const { return MaxDesiredWidth.Get(); }
	UE_STANDIN_ONLY FOptionalSize GetMaxDesiredHeight() const { return MaxDesiredHeight.Get(); }

	virtual FVector2D ComputeDesiredSize(float LayoutScaleMultiplier) const override;

protected:
	TAttribute<FOptionalSize> WidthOverride;
	TAttribute<FOptionalSize> HeightOverride;
	TAttribute<FOptionalSize> MinDesiredWidth;
	TAttribute<FOptionalSize> MinDesiredHeight;
	TAttribute<FOptionalSize> MaxDesiredWidth;
	TAttribute<FOptionalSize> MaxDesiredHeight;
	TAttribute<FOptionalSize> MinAspectRatio;
	TAttribute<FOptionalSize> MaxAspectRatio;
};
