// SCompoundWidget: a widget made of one child slot (ChildSlot), the usual base of custom widgets.
#pragma once

#include "CoreTypes.h"
#include "Layout/BasicLayoutWidgetSlot.h"
#include "Styling/SlateColor.h"
#include "Widgets/SWidget.h"

class SLATECORE_API SCompoundWidget : public SWidget
{
public:
	virtual FChildren* GetChildren() override { return &ChildSlot; }

	virtual int32 OnPaint(const FPaintArgs& Args, const FGeometry& AllottedGeometry, const FSlateRect& MyCullingRect,
		FSlateWindowElementList& OutDrawElements, int32 LayerId, const FWidgetStyle& InWidgetStyle, bool bParentEnabled) const override
	{
		return LayerId;
	}
	virtual FVector2D ComputeDesiredSize(float LayoutScaleMultiplier) const override;

	FLinearColor GetColorAndOpacity() const { return ColorAndOpacity.Get(); }
	void SetColorAndOpacity(const TAttribute<FLinearColor>& InColorAndOpacity) { ColorAndOpacity = InColorAndOpacity; }
	FSlateColor GetForegroundColor() const { return ForegroundColor.Get(); }
	void SetForegroundColor(TAttribute<FSlateColor> InForegroundColor) { ForegroundColor = MoveTemp(InForegroundColor); }
	const FVector2D& GetContentScale() const { return ContentScaleValue; }
	void SetContentScale(const FVector2D& InContentScale) { ContentScaleValue = InContentScale; }

protected:
	SCompoundWidget();

	/** The widget's one child, with padding and alignment. */
	FCompoundWidgetOneChildSlot ChildSlot;
	TAttribute<FLinearColor> ColorAndOpacity;
	TAttribute<FSlateColor> ForegroundColor;
	FVector2D ContentScaleValue = FVector2D(1.0, 1.0);
};
