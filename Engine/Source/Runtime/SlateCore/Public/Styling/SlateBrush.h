// FSlateBrush: how to draw an image, box or border (resource name, size, margins, tint); styles hand these out.
#pragma once

#include "CoreTypes.h"
#include "Layout/Margin.h"
#include "Math/Color.h"
#include "Math/Vector2D.h"
#include "Styling/SlateColor.h"
#include "UObject/NameTypes.h"

class UObject;

namespace ESlateBrushDrawType
{
	enum Type
	{
		/** Draws nothing. */
		NoDrawType,
		/** A box whose corners keep their size (nine-slice) */
		Box,
		/** Only the box's border */
		Border,
		/** The image stretched or tiled */
		Image,
		/** A rounded box drawn without an image */
		RoundedBox,
	};
}

namespace ESlateBrushTileType
{
	enum Type
	{
		NoTile,
		Horizontal,
		Vertical,
		Both,
	};
}

namespace ESlateBrushMirrorType
{
	enum Type
	{
		NoMirror,
		Horizontal,
		Vertical,
		Both,
	};
}

namespace ESlateBrushImageType
{
	enum Type
	{
		NoImage,
		/** A color image (sRGB) */
		FullColor,
		/** A linear image */
		Linear,
		/** A vector image (SVG) rasterised at its drawn size */
		Vector,
	};
}

enum class ESlateBrushRoundingType : uint8
{
	FixedRadius,
	HalfHeightRadius,
};

/** The outline and corner rounding of a rounded-box brush. */
struct FSlateBrushOutlineSettings
{
	FSlateBrushOutlineSettings() = default;
	FSlateBrushOutlineSettings(float InUniformRadius) : CornerRadius(InUniformRadius), RoundingType(ESlateBrushRoundingType::FixedRadius) {}
	FSlateBrushOutlineSettings(float InUniformRadius, const FSlateColor& InColor, float InWidth)
		: CornerRadius(InUniformRadius), Color(InColor), Width(InWidth), RoundingType(ESlateBrushRoundingType::FixedRadius)
	{
	}
	FSlateBrushOutlineSettings(const FSlateColor& InColor, float InWidth) : Color(InColor), Width(InWidth), RoundingType(ESlateBrushRoundingType::HalfHeightRadius) {}

	bool operator==(const FSlateBrushOutlineSettings& Other) const
	{
		return CornerRadius == Other.CornerRadius && Color == Other.Color && Width == Other.Width && RoundingType == Other.RoundingType;
	}

	/** The same radius at every corner. */
	float CornerRadius = 0.0f;
	FSlateColor Color = FSlateColor(FLinearColor(0.0f, 0.0f, 0.0f, 0.0f));
	float Width = 0.0f;
	ESlateBrushRoundingType RoundingType = ESlateBrushRoundingType::HalfHeightRadius;
	bool bUseBrushTransparency = false;
};

struct SLATECORE_API FSlateBrush
{
	/** An image brush with no resource, 32x32, white tint. */
	FSlateBrush();
	virtual ~FSlateBrush() = default;

	FSlateBrush(const FSlateBrush&) = default;
	FSlateBrush& operator=(const FSlateBrush&) = default;

	const FVector2D& GetImageSize() const { return ImageSize; }
	void SetImageSize(const FVector2D& InImageSize) { ImageSize = InImageSize; }
	const FMargin& GetMargin() const { return Margin; }
	ESlateBrushDrawType::Type GetDrawType() const { return DrawAs; }
	ESlateBrushTileType::Type GetTiling() const { return Tiling; }
	ESlateBrushMirrorType::Type GetMirroring() const { return Mirroring; }
	ESlateBrushImageType::Type GetImageType() const { return ImageType; }

	/** The resource's name: for file-based brushes the image's full path. */
	FName GetResourceName() const { return ResourceName; }
	UObject* GetResourceObject() const { return ResourceObject; }
	void SetResourceObject(UObject* InResourceObject) { ResourceObject = InResourceObject; }
	bool HasUObject() const { return ResourceObject != nullptr; }
	bool IsDynamicallyLoaded() const { return bIsDynamicallyLoaded; }

	/** False only for FSlateOptionalBrush-like brushes that were left unset. */
	bool IsSet() const { return bIsSet; }

	FLinearColor GetTint(const FWidgetStyle& InWidgetStyle) const { return TintColor.GetColor(InWidgetStyle); }

	bool operator==(const FSlateBrush& Other) const;
	bool operator!=(const FSlateBrush& Other) const { return !(*this == Other); }

	/** The size the image is drawn at. */
	FVector2D ImageSize;
	/** The nine-slice margin of box and border brushes, as fractions of the image size. */
	FMargin Margin;
	FSlateColor TintColor;
	FSlateBrushOutlineSettings OutlineSettings;
	ESlateBrushDrawType::Type DrawAs;
	ESlateBrushTileType::Type Tiling;
	ESlateBrushMirrorType::Type Mirroring;
	ESlateBrushImageType::Type ImageType;

protected:
	FSlateBrush(ESlateBrushDrawType::Type InDrawType, const FName InResourceName, const FMargin& InMargin,
		ESlateBrushTileType::Type InTiling, ESlateBrushImageType::Type InImageType, const FVector2D& InImageSize,
		const FSlateColor& InTint = FSlateColor(FLinearColor(1.0f, 1.0f, 1.0f, 1.0f)), UObject* InObjectResource = nullptr,
		bool bInDynamicallyLoaded = false);

	FName ResourceName;
	UObject* ResourceObject = nullptr;
	bool bIsDynamicallyLoaded = false;
	bool bIsSet = true;
};
