// SSeparator: a horizontal or vertical line between other widgets.
#pragma once

#include "CoreTypes.h"
#include "Styling/CoreStyle.h"
#include "Styling/StyleColors.h"
#include "Widgets/DeclarativeSyntaxSupport.h"
#include "Widgets/Layout/SBorder.h"

class SLATE_API SSeparator : public SBorder
{
public:
	SLATE_BEGIN_ARGS(SSeparator)
		: _SeparatorImage(FCoreStyle::Get().GetBrush("WhiteBrush"))
		, _Orientation(Orient_Horizontal)
		, _Thickness(1.0f)
		, _ColorAndOpacity(FSlateColor(EStyleColor::Recessed))
		{}
		SLATE_ARGUMENT(const FSlateBrush*, SeparatorImage)
		SLATE_ARGUMENT(EOrientation, Orientation)
		SLATE_ARGUMENT(float, Thickness)
		SLATE_ATTRIBUTE(FSlateColor, ColorAndOpacity)
	SLATE_END_ARGS()

	SSeparator();
	void Construct(const FArguments& InArgs);

	UE_STANDIN_ONLY EOrientation GetOrientation() const { return Orientation; }
	UE_STANDIN_ONLY float GetThickness() const { return Thickness; }
	virtual FVector2D ComputeDesiredSize(float LayoutScaleMultiplier) const override;

private:
	EOrientation Orientation = Orient_Horizontal;
	float Thickness = 1.0f;
};
