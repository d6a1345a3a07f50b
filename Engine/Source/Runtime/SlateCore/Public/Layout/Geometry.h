// FGeometry: where a widget sits on screen. Headless widgets are never arranged, so geometries are mostly empty.
#pragma once

#include "CoreTypes.h"
#include "Math/Vector2D.h"
#include "Layout/SlateRect.h"

struct FGeometry
{
	FGeometry() = default;
	FGeometry(const FVector2D& InLocalSize, const FVector2D& InAbsolutePosition = FVector2D(0.0, 0.0), float InScale = 1.0f)
		: Size(InLocalSize), AbsolutePosition(InAbsolutePosition), Scale(InScale)
	{
	}

	const FVector2D& GetLocalSize() const { return Size; }
	FVector2D GetAbsoluteSize() const { return Size * Scale; }
	FVector2D GetAbsolutePosition() const { return AbsolutePosition; }
	float GetAccumulatedLayoutTransform() const { return Scale; }
	FVector2D LocalToAbsolute(const FVector2D& LocalCoordinate) const { return AbsolutePosition + LocalCoordinate * Scale; }
	FVector2D AbsoluteToLocal(const FVector2D& AbsoluteCoordinate) const { return (AbsoluteCoordinate - AbsolutePosition) / Scale; }
	bool IsUnderLocation(const FVector2D& AbsoluteCoordinate) const
	{
		const FVector2D Local = AbsoluteToLocal(AbsoluteCoordinate);
		return Local.X >= 0 && Local.Y >= 0 && Local.X <= Size.X && Local.Y <= Size.Y;
	}
	FSlateRect GetLayoutBoundingRect() const
	{
		const FVector2D BottomRight = LocalToAbsolute(Size);
		return FSlateRect(float(AbsolutePosition.X), float(AbsolutePosition.Y), float(BottomRight.X), float(BottomRight.Y));
	}

	FVector2D Size = FVector2D(0.0, 0.0);
	FVector2D AbsolutePosition = FVector2D(0.0, 0.0);
	float Scale = 1.0f;
};
