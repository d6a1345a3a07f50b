// SPanel: a widget that arranges any number of children held in slots.
#pragma once

#include "CoreTypes.h"
#include "Layout/Children.h"
#include "Widgets/SWidget.h"

class SLATECORE_API SPanel : public SWidget
{
public:
	virtual FChildren* GetChildren() override = 0;

	virtual int32 OnPaint(const FPaintArgs& Args, const FGeometry& AllottedGeometry, const FSlateRect& MyCullingRect,
		FSlateWindowElementList& OutDrawElements, int32 LayerId, const FWidgetStyle& InWidgetStyle, bool bParentEnabled) const override
	{
		return LayerId;
	}
	virtual FVector2D ComputeDesiredSize(float LayoutScaleMultiplier) const override { return FVector2D(0.0, 0.0); }

protected:
	SPanel() = default;
};
