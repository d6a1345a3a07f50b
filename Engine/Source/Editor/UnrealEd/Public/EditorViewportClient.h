// FEditorViewportClient: an editor viewport's camera (perspective and orthographic view transforms, field of view)
// and its picture; the headless editor draws a grid floor and each actor's bounding box as lines.
#pragma once

#include "CoreMinimal.h"
#include "Engine/EngineBaseTypes.h"
#include "UnrealClient.h"

class FEditorModeTools;
class FPreviewScene;
class AActor;

#define DEFAULT_ORTHOZOOM 10000.0f

/** Where one of a viewport's cameras is and where it looks. */
struct UNREALED_API FViewportCameraTransform
{
	FViewportCameraTransform();

	void SetLocation(const FVector& Position) { ViewLocation = Position; }
	void SetRotation(const FRotator& Rotation) { ViewRotation = Rotation; }
	void SetLookAt(const FVector& InLookAt) { LookAt = InLookAt; }
	void SetOrthoZoom(float InOrthoZoom) { OrthoZoom = InOrthoZoom; }
	const FVector& GetLocation() const { return ViewLocation; }
	const FRotator& GetRotation() const { return ViewRotation; }
	const FVector& GetLookAt() const { return LookAt; }
	float GetOrthoZoom() const { return OrthoZoom; }

private:
	FVector ViewLocation;
	FRotator ViewRotation;
	FVector LookAt;
	float OrthoZoom;
};

class UNREALED_API FEditorViewportClient : public FViewportClient
{
public:
	explicit FEditorViewportClient(FEditorModeTools* InModeTools = nullptr, FPreviewScene* InPreviewScene = nullptr);
	virtual ~FEditorViewportClient() override;

	/** The viewport this client draws; null while it has none. */
	FViewport* Viewport = nullptr;
	FViewportCameraTransform ViewTransformPerspective;
	FViewportCameraTransform ViewTransformOrthographic;
	/** Horizontal field of view of the perspective camera, in degrees. */
	float ViewFOV = 90.0f;
	float FOVAngle = 90.0f;
	ELevelViewportType ViewportType = LVT_Perspective;

	bool IsPerspective() const { return GetViewportType() == LVT_Perspective; }
	bool IsOrtho() const { return !IsPerspective(); }
	ELevelViewportType GetViewportType() const { return ViewportType; }
	virtual void SetViewportType(ELevelViewportType InViewportType) { ViewportType = InViewportType; }

	/** The perspective transform for a perspective viewport, the orthographic one otherwise. */
	FViewportCameraTransform& GetViewTransform() { return IsPerspective() ? ViewTransformPerspective : ViewTransformOrthographic; }
	const FViewportCameraTransform& GetViewTransform() const { return IsPerspective() ? ViewTransformPerspective : ViewTransformOrthographic; }
	const FVector& GetViewLocation() const { return GetViewTransform().GetLocation(); }
	const FRotator& GetViewRotation() const { return GetViewTransform().GetRotation(); }
	void SetViewLocation(const FVector& NewLocation) { GetViewTransform().SetLocation(NewLocation); }
	void SetViewRotation(const FRotator& NewRotation) { GetViewTransform().SetRotation(NewRotation); }
	void SetViewLocationForOrbiting(const FVector& LookAtPoint, float DistanceToCamera = 256.f);
	float GetOrthoZoom() const { return ViewTransformOrthographic.GetOrthoZoom(); }
	void SetOrthoZoom(float InOrthoZoom) { ViewTransformOrthographic.SetOrthoZoom(InOrthoZoom); }
	bool IsRealtime() const { return false; }
	void Invalidate(bool bInvalidateChildViews = true, bool bInvalidateHitProxies = true) {}

	/** Draws the world as this client's camera sees it: background, grid floor, and each visible actor's box. */
	virtual void Draw(FViewport* InViewport, FCanvas* Canvas) override;
	virtual UWorld* GetWorld() const override { return nullptr; }

	/**
	 * Stand-in: projects a world point to pixel coordinates of a viewport of the given size; false when it lies
	 * behind the perspective camera.
	 */
	UE_STANDIN_ONLY bool ProjectWorldToScreen(const FVector& WorldPoint, FIntPoint ViewSize, FVector2D& OutPixel) const;
};
