// FCanvas: the drawing surface a viewport client draws into; the stand-in's is a software pixel buffer.
#pragma once

#include "CoreMinimal.h"

class FRenderTarget;
class FHitProxyConsumer;
class UWorld;

class ENGINE_API FCanvas
{
public:
	FCanvas(FRenderTarget* InRenderTarget, FHitProxyConsumer* InHitProxyConsumer = nullptr, UWorld* InWorld = nullptr);

	FRenderTarget* GetRenderTarget() const { return RenderTarget; }
	UE_STANDIN_ONLY FIntPoint GetSize() const { return Size; }
	/** Fills the whole canvas with a colour. */
	void Clear(const FLinearColor& Color);

	/** Stand-in: draws a one-pixel line between two points in pixel coordinates, clipped to the canvas. */
	UE_STANDIN_ONLY void DrawLine2D(const FVector2D& Start, const FVector2D& End, const FColor& Color);
	/** Stand-in: the canvas's pixels, row by row. */
	UE_STANDIN_ONLY const TArray<FColor>& GetPixels() const { return Pixels; }

private:
	FRenderTarget* RenderTarget;
	FIntPoint Size;
	TArray<FColor> Pixels;
};
