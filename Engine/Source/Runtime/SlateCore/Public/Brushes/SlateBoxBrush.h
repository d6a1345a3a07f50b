// FSlateBoxBrush: a nine-slice brush whose corners keep their size while the middle stretches.
#pragma once

#include "CoreTypes.h"
#include "Styling/SlateBrush.h"

struct FSlateBoxBrush : public FSlateBrush
{
	FSlateBoxBrush(const FName& InImageName, const FMargin& InMargin, const FLinearColor& InColorAndOpacity = FLinearColor(1.0f, 1.0f, 1.0f, 1.0f),
		ESlateBrushImageType::Type InImageType = ESlateBrushImageType::FullColor)
		: FSlateBrush(ESlateBrushDrawType::Box, InImageName, InMargin, ESlateBrushTileType::NoTile, InImageType, FVector2D(0.0, 0.0), FSlateColor(InColorAndOpacity))
	{
	}
	FSlateBoxBrush(const FString& InImageName, const FMargin& InMargin, const FLinearColor& InColorAndOpacity = FLinearColor(1.0f, 1.0f, 1.0f, 1.0f),
		ESlateBrushImageType::Type InImageType = ESlateBrushImageType::FullColor)
		: FSlateBoxBrush(FName(InImageName), InMargin, InColorAndOpacity, InImageType)
	{
	}
	FSlateBoxBrush(const TCHAR* InImageName, const FMargin& InMargin, const FLinearColor& InColorAndOpacity = FLinearColor(1.0f, 1.0f, 1.0f, 1.0f),
		ESlateBrushImageType::Type InImageType = ESlateBrushImageType::FullColor)
		: FSlateBoxBrush(FName(InImageName), InMargin, InColorAndOpacity, InImageType)
	{
	}
	FSlateBoxBrush(const FName& InImageName, const FMargin& InMargin, const FSlateColor& InColorAndOpacity,
		ESlateBrushImageType::Type InImageType = ESlateBrushImageType::FullColor)
		: FSlateBrush(ESlateBrushDrawType::Box, InImageName, InMargin, ESlateBrushTileType::NoTile, InImageType, FVector2D(0.0, 0.0), InColorAndOpacity)
	{
	}
	FSlateBoxBrush(const FString& InImageName, const FMargin& InMargin, const FSlateColor& InColorAndOpacity,
		ESlateBrushImageType::Type InImageType = ESlateBrushImageType::FullColor)
		: FSlateBoxBrush(FName(InImageName), InMargin, InColorAndOpacity, InImageType)
	{
	}
	FSlateBoxBrush(const FName& InImageName, const FVector2D& InImageSize, const FMargin& InMargin,
		const FLinearColor& InColorAndOpacity = FLinearColor(1.0f, 1.0f, 1.0f, 1.0f), ESlateBrushImageType::Type InImageType = ESlateBrushImageType::FullColor)
		: FSlateBrush(ESlateBrushDrawType::Box, InImageName, InMargin, ESlateBrushTileType::NoTile, InImageType, InImageSize, FSlateColor(InColorAndOpacity))
	{
	}
	FSlateBoxBrush(const FString& InImageName, const FVector2D& InImageSize, const FMargin& InMargin,
		const FLinearColor& InColorAndOpacity = FLinearColor(1.0f, 1.0f, 1.0f, 1.0f), ESlateBrushImageType::Type InImageType = ESlateBrushImageType::FullColor)
		: FSlateBoxBrush(FName(InImageName), InImageSize, InMargin, InColorAndOpacity, InImageType)
	{
	}
	FSlateBoxBrush(const FString& InImageName, const FVector2D& InImageSize, const FMargin& InMargin, const FSlateColor& InColorAndOpacity,
		ESlateBrushImageType::Type InImageType = ESlateBrushImageType::FullColor)
		: FSlateBrush(ESlateBrushDrawType::Box, FName(InImageName), InMargin, ESlateBrushTileType::NoTile, InImageType, InImageSize, InColorAndOpacity)
	{
	}
};
