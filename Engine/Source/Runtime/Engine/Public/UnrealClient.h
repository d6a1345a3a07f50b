// FViewport, FViewportClient and FRenderTarget: a viewport with a size whose client draws it; pixels can be read back.
#pragma once

#include "CoreMinimal.h"
#include "Math/IntRect.h"

class FCanvas;
class FViewport;
class UWorld;

/** Range compression of a pixel read. */
enum ERangeCompressionMode
{
	RCM_UNorm,
	RCM_SNorm,
	RCM_MinMaxNorm,
	RCM_MinMax,
};

enum ECubeFace
{
	CubeFace_PosX = 0,
	CubeFace_NegX,
	CubeFace_PosY,
	CubeFace_NegY,
	CubeFace_PosZ,
	CubeFace_NegZ,
	CubeFace_MAX,
};

/** Options of a pixel read. */
struct FReadSurfaceDataFlags
{
	FReadSurfaceDataFlags(ERangeCompressionMode InCompressionMode = RCM_UNorm, ECubeFace InCubeFace = CubeFace_MAX)
		: CompressionMode(InCompressionMode), CubeFace(InCubeFace)
	{
	}
	ERangeCompressionMode GetCompressionMode() const { return CompressionMode; }
	ECubeFace GetCubeFace() const { return CubeFace; }
	void SetLinearToGamma(bool bValue) { bLinearToGamma = bValue; }
	bool GetLinearToGamma() const { return bLinearToGamma; }

private:
	ERangeCompressionMode CompressionMode;
	ECubeFace CubeFace;
	bool bLinearToGamma = true;
};

/** Something that can be drawn into and read back. */
class ENGINE_API FRenderTarget
{
public:
	virtual ~FRenderTarget() = default;
	virtual FIntPoint GetSizeXY() const = 0;
	/**
	 * Reads the pixels of InSrcRect (the whole target for an empty rectangle) as 8-bit colours, row by row.
	 * False when nothing can be read.
	 */
	virtual bool ReadPixels(TArray<FColor>& OutImageData, FReadSurfaceDataFlags InFlags = FReadSurfaceDataFlags(RCM_UNorm, CubeFace_MAX),
		FIntRect InSrcRect = FIntRect(0, 0, 0, 0));
};

/** Draws a viewport and reacts to it. */
class ENGINE_API FViewportClient
{
public:
	virtual ~FViewportClient() = default;
	/** Draws the viewport's picture into the canvas. */
	virtual void Draw(FViewport* Viewport, FCanvas* Canvas) {}
	virtual UWorld* GetWorld() const { return nullptr; }
};

/**
 * A viewport: a picture of a given size that its client draws. The stand-in has no window: reading pixels has the
 * client draw into a software canvas of the viewport's size.
 */
class ENGINE_API FViewport : public FRenderTarget
{
public:
	explicit FViewport(FViewportClient* InViewportClient, FIntPoint InSize = FIntPoint(1280, 720));
	virtual ~FViewport() override = default;

	virtual FIntPoint GetSizeXY() const override { return Size; }
	uint32 GetSizeX() const { return static_cast<uint32>(Size.X); }
	uint32 GetSizeY() const { return static_cast<uint32>(Size.Y); }
	float GetDesiredAspectRatio() const { return Size.Y > 0 ? static_cast<float>(Size.X) / static_cast<float>(Size.Y) : 1.0f; }
	FViewportClient* GetClient() const { return ViewportClient; }
	void SetViewportClient(FViewportClient* InViewportClient) { ViewportClient = InViewportClient; }
	/** Stand-in: the window's new size. */
	UE_STANDIN_ONLY void SetSizeXY(FIntPoint InSize) { Size = InSize; }
	void Invalidate() {}
	void InvalidateDisplay() {}
	/** Has the client draw a frame (the picture is made again at each read). */
	void Draw(bool bShouldPresent = true);

	/** Draws the client's picture and reads it; false without a client or with an empty size. */
	virtual bool ReadPixels(TArray<FColor>& OutImageData, FReadSurfaceDataFlags InFlags = FReadSurfaceDataFlags(RCM_UNorm, CubeFace_MAX),
		FIntRect InSrcRect = FIntRect(0, 0, 0, 0)) override;

protected:
	FViewportClient* ViewportClient;
	FIntPoint Size;
};
