// FSlateNoResource: a valid brush that draws nothing; FSlateOptionalBrush: a brush left for the widget to decide.
#pragma once

#include "CoreTypes.h"
#include "Styling/SlateBrush.h"

struct FSlateNoResource : public FSlateBrush
{
	FSlateNoResource(const FVector2D& InImageSize = FVector2D(0.0, 0.0))
		: FSlateBrush(ESlateBrushDrawType::NoDrawType, NAME_None, FMargin(0), ESlateBrushTileType::NoTile, ESlateBrushImageType::NoImage, InImageSize)
	{
	}
};

struct FSlateOptionalBrush : public FSlateBrush
{
	FSlateOptionalBrush(const FVector2D& InImageSize = FVector2D(0.0, 0.0))
		: FSlateBrush(ESlateBrushDrawType::NoDrawType, NAME_None, FMargin(0), ESlateBrushTileType::NoTile, ESlateBrushImageType::NoImage, InImageSize)
	{
		bIsSet = false;
	}
};
