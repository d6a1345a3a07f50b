// FSlateRoundedBoxBrush: a box with rounded corners and an optional outline, drawn without an image.
#pragma once

#include "CoreTypes.h"
#include "Styling/SlateBrush.h"

struct FSlateRoundedBoxBrush : public FSlateBrush
{
	/** Corners rounded to half the box's height. */
	FSlateRoundedBoxBrush(const FSlateColor& InColor, const FVector2D& InImageSize = FVector2D(0.0, 0.0))
		: FSlateBrush(ESlateBrushDrawType::RoundedBox, NAME_None, FMargin(0), ESlateBrushTileType::NoTile, ESlateBrushImageType::NoImage, InImageSize, InColor)
	{
		OutlineSettings = FSlateBrushOutlineSettings(FSlateColor(FLinearColor(0.0f, 0.0f, 0.0f, 0.0f)), 0.0f);
	}
	FSlateRoundedBoxBrush(const FSlateColor& InColor, float InRadius, const FVector2D& InImageSize = FVector2D(0.0, 0.0))
		: FSlateBrush(ESlateBrushDrawType::RoundedBox, NAME_None, FMargin(0), ESlateBrushTileType::NoTile, ESlateBrushImageType::NoImage, InImageSize, InColor)
	{
		OutlineSettings = FSlateBrushOutlineSettings(InRadius);
	}
	FSlateRoundedBoxBrush(const FSlateColor& InColor, float InRadius, const FSlateColor& InOutlineColor, float InOutlineWidth,
		const FVector2D& InImageSize = FVector2D(0.0, 0.0))
		: FSlateBrush(ESlateBrushDrawType::RoundedBox, NAME_None, FMargin(0), ESlateBrushTileType::NoTile, ESlateBrushImageType::NoImage, InImageSize, InColor)
	{
		OutlineSettings = FSlateBrushOutlineSettings(InRadius, InOutlineColor, InOutlineWidth);
	}
	FSlateRoundedBoxBrush(const FSlateColor& InColor, const FSlateColor& InOutlineColor, float InOutlineWidth, const FVector2D& InImageSize = FVector2D(0.0, 0.0))
		: FSlateBrush(ESlateBrushDrawType::RoundedBox, NAME_None, FMargin(0), ESlateBrushTileType::NoTile, ESlateBrushImageType::NoImage, InImageSize, InColor)
	{
		OutlineSettings = FSlateBrushOutlineSettings(InOutlineColor, InOutlineWidth);
	}
};
