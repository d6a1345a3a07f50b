// FSlateImageBrush and FSlateVectorImageBrush: brushes that draw an image file (PNG or SVG).
#pragma once

#include "CoreTypes.h"
#include "Styling/SlateBrush.h"

struct FSlateImageBrush : public FSlateBrush
{
	FSlateImageBrush(const FName& InImageName, const FVector2D& InImageSize, const FLinearColor& InTint = FLinearColor(1.0f, 1.0f, 1.0f, 1.0f),
		ESlateBrushTileType::Type InTiling = ESlateBrushTileType::NoTile, ESlateBrushImageType::Type InImageType = ESlateBrushImageType::FullColor)
		: FSlateBrush(ESlateBrushDrawType::Image, InImageName, FMargin(0), InTiling, InImageType, InImageSize, FSlateColor(InTint))
	{
	}
	FSlateImageBrush(const FString& InImageName, const FVector2D& InImageSize, const FLinearColor& InTint = FLinearColor(1.0f, 1.0f, 1.0f, 1.0f),
		ESlateBrushTileType::Type InTiling = ESlateBrushTileType::NoTile, ESlateBrushImageType::Type InImageType = ESlateBrushImageType::FullColor)
		: FSlateImageBrush(FName(InImageName), InImageSize, InTint, InTiling, InImageType)
	{
	}
	FSlateImageBrush(const TCHAR* InImageName, const FVector2D& InImageSize, const FLinearColor& InTint = FLinearColor(1.0f, 1.0f, 1.0f, 1.0f),
		ESlateBrushTileType::Type InTiling = ESlateBrushTileType::NoTile, ESlateBrushImageType::Type InImageType = ESlateBrushImageType::FullColor)
		: FSlateImageBrush(FName(InImageName), InImageSize, InTint, InTiling, InImageType)
	{
	}
	FSlateImageBrush(const FName& InImageName, const FVector2D& InImageSize, const FSlateColor& InTint,
		ESlateBrushTileType::Type InTiling = ESlateBrushTileType::NoTile, ESlateBrushImageType::Type InImageType = ESlateBrushImageType::FullColor)
		: FSlateBrush(ESlateBrushDrawType::Image, InImageName, FMargin(0), InTiling, InImageType, InImageSize, InTint)
	{
	}
	FSlateImageBrush(const FString& InImageName, const FVector2D& InImageSize, const FSlateColor& InTint,
		ESlateBrushTileType::Type InTiling = ESlateBrushTileType::NoTile, ESlateBrushImageType::Type InImageType = ESlateBrushImageType::FullColor)
		: FSlateImageBrush(FName(InImageName), InImageSize, InTint, InTiling, InImageType)
	{
	}
	FSlateImageBrush(const TCHAR* InImageName, const FVector2D& InImageSize, const FSlateColor& InTint,
		ESlateBrushTileType::Type InTiling = ESlateBrushTileType::NoTile, ESlateBrushImageType::Type InImageType = ESlateBrushImageType::FullColor)
		: FSlateImageBrush(FName(InImageName), InImageSize, InTint, InTiling, InImageType)
	{
	}
	/** A brush drawing a texture object. */
	FSlateImageBrush(UObject* InObject, const FVector2D& InImageSize, const FLinearColor& InTint = FLinearColor(1.0f, 1.0f, 1.0f, 1.0f),
		ESlateBrushTileType::Type InTiling = ESlateBrushTileType::NoTile, ESlateBrushImageType::Type InImageType = ESlateBrushImageType::FullColor)
		: FSlateBrush(ESlateBrushDrawType::Image, NAME_None, FMargin(0), InTiling, InImageType, InImageSize, FSlateColor(InTint), InObject)
	{
	}
};

struct FSlateVectorImageBrush : public FSlateBrush
{
	FSlateVectorImageBrush(const FName& InImageName, const FVector2D& InImageSize, const FLinearColor& InTint = FLinearColor(1.0f, 1.0f, 1.0f, 1.0f),
		ESlateBrushTileType::Type InTiling = ESlateBrushTileType::NoTile)
		: FSlateBrush(ESlateBrushDrawType::Image, InImageName, FMargin(0), InTiling, ESlateBrushImageType::Vector, InImageSize, FSlateColor(InTint))
	{
	}
	FSlateVectorImageBrush(const FString& InImageName, const FVector2D& InImageSize, const FLinearColor& InTint = FLinearColor(1.0f, 1.0f, 1.0f, 1.0f),
		ESlateBrushTileType::Type InTiling = ESlateBrushTileType::NoTile)
		: FSlateVectorImageBrush(FName(InImageName), InImageSize, InTint, InTiling)
	{
	}
	FSlateVectorImageBrush(const TCHAR* InImageName, const FVector2D& InImageSize, const FLinearColor& InTint = FLinearColor(1.0f, 1.0f, 1.0f, 1.0f),
		ESlateBrushTileType::Type InTiling = ESlateBrushTileType::NoTile)
		: FSlateVectorImageBrush(FName(InImageName), InImageSize, InTint, InTiling)
	{
	}
	FSlateVectorImageBrush(const FName& InImageName, const FVector2D& InImageSize, const FSlateColor& InTint,
		ESlateBrushTileType::Type InTiling = ESlateBrushTileType::NoTile)
		: FSlateBrush(ESlateBrushDrawType::Image, InImageName, FMargin(0), InTiling, ESlateBrushImageType::Vector, InImageSize, InTint)
	{
	}
	FSlateVectorImageBrush(const FString& InImageName, const FVector2D& InImageSize, const FSlateColor& InTint,
		ESlateBrushTileType::Type InTiling = ESlateBrushTileType::NoTile)
		: FSlateVectorImageBrush(FName(InImageName), InImageSize, InTint, InTiling)
	{
	}
};
