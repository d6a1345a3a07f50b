// FSlateBorderBrush: draws only the border of a nine-slice image.
#pragma once

#include "CoreTypes.h"
#include "Styling/SlateBrush.h"

struct FSlateBorderBrush : public FSlateBrush
{
	FSlateBorderBrush(const FName& InImageName, const FMargin& InMargin, const FLinearColor& InColorAndOpacity = FLinearColor(1.0f, 1.0f, 1.0f, 1.0f),
		ESlateBrushImageType::Type InImageType = ESlateBrushImageType::FullColor)
		: FSlateBrush(ESlateBrushDrawType::Border, InImageName, InMargin, ESlateBrushTileType::Both, InImageType, FVector2D(0.0, 0.0), FSlateColor(InColorAndOpacity))
	{
	}
	FSlateBorderBrush(const FString& InImageName, const FMargin& InMargin, const FLinearColor& InColorAndOpacity = FLinearColor(1.0f, 1.0f, 1.0f, 1.0f),
		ESlateBrushImageType::Type InImageType = ESlateBrushImageType::FullColor)
		: FSlateBorderBrush(FName(InImageName), InMargin, InColorAndOpacity, InImageType)
	{
	}
	FSlateBorderBrush(const TCHAR* InImageName, const FMargin& InMargin, const FLinearColor& InColorAndOpacity = FLinearColor(1.0f, 1.0f, 1.0f, 1.0f),
		ESlateBrushImageType::Type InImageType = ESlateBrushImageType::FullColor)
		: FSlateBorderBrush(FName(InImageName), InMargin, InColorAndOpacity, InImageType)
	{
	}
	FSlateBorderBrush(const FString& InImageName, const FMargin& InMargin, const FSlateColor& InColorAndOpacity,
		ESlateBrushImageType::Type InImageType = ESlateBrushImageType::FullColor)
		: FSlateBrush(ESlateBrushDrawType::Border, FName(InImageName), InMargin, ESlateBrushTileType::Both, InImageType, FVector2D(0.0, 0.0), InColorAndOpacity)
	{
	}
};
