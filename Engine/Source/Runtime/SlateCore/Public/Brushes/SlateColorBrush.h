// FSlateColorBrush: fills its area with one color.
#pragma once

#include "CoreTypes.h"
#include "Styling/SlateBrush.h"

struct FSlateColorBrush : public FSlateBrush
{
	FSlateColorBrush(const FLinearColor& InColor)
		: FSlateBrush(ESlateBrushDrawType::Image, FName(TEXT("WhiteTexture")), FMargin(0), ESlateBrushTileType::NoTile, ESlateBrushImageType::FullColor, FVector2D(16.0, 16.0), FSlateColor(InColor))
	{
	}
	FSlateColorBrush(const FColor& InColor) : FSlateColorBrush(FLinearColor(InColor)) {}
	FSlateColorBrush(const FSlateColor& InColor)
		: FSlateBrush(ESlateBrushDrawType::Image, FName(TEXT("WhiteTexture")), FMargin(0), ESlateBrushTileType::NoTile, ESlateBrushImageType::FullColor, FVector2D(16.0, 16.0), InColor)
	{
	}
	FSlateColorBrush(EStyleColor InColor) : FSlateColorBrush(FSlateColor(InColor)) {}
};
