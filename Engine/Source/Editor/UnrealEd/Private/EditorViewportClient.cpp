// FEditorViewportClient and FLevelEditorViewportClient: cameras and the headless picture (grid floor, actor boxes).
#include "EditorViewportClient.h"

#include "CanvasTypes.h"
#include "Editor.h"
#include "EngineUtils.h"
#include "LevelEditorViewport.h"
#include "Selection.h"

// The destructor below resets either of these pointers to null when it refers to the client being
// destroyed.
FLevelEditorViewportClient* GCurrentLevelEditingViewportClient = nullptr;
FLevelEditorViewportClient* GLastKeyLevelEditingViewportClient = nullptr;

namespace
{
	const FLinearColor BackgroundColor(0.02f, 0.025f, 0.03f, 1.0f);
	const FColor GridColor(70, 70, 70);
	const FColor AxisXColor(200, 60, 60);
	const FColor AxisYColor(60, 200, 60);
	const FColor ActorColor(240, 200, 60);
	const FColor SelectedActorColor(255, 120, 20);
	// Grid lines are 100 world units apart. Twenty lines on each side of the origin give a floor
	// from -2000 to 2000, with 41 lines in each direction.
	constexpr double GridSpacing = 100.0;
	constexpr int32 GridHalfLines = 20;
	/** Points closer than this to the perspective camera's plane are clipped. */
	constexpr double NearPlane = 1.0;

	/** The view direction of an orthographic viewport type. */
	FRotator OrthoRotation(ELevelViewportType Type, const FRotator& Stored)
	{
		// Each orthographic type has a fixed rotation. For example, LVT_OrthoXY pitches -90
		// degrees to look straight down the Z axis. Any other type, perspective included, keeps
		// the stored rotation.
		switch (Type)
		{
		case LVT_OrthoXY: return FRotator(-90.0, 0.0, 0.0);
		case LVT_OrthoNegativeXY: return FRotator(90.0, 0.0, 0.0);
		case LVT_OrthoXZ: return FRotator(0.0, 90.0, 0.0);
		case LVT_OrthoNegativeXZ: return FRotator(0.0, -90.0, 0.0);
		case LVT_OrthoYZ: return FRotator(0.0, 0.0, 0.0);
		case LVT_OrthoNegativeYZ: return FRotator(0.0, 180.0, 0.0);
		default: return Stored;
		}
	}
}

FViewportCameraTransform::FViewportCameraTransform()
	: ViewLocation(FVector::ZeroVector), ViewRotation(FRotator::ZeroRotator), LookAt(FVector::ZeroVector), OrthoZoom(DEFAULT_ORTHOZOOM)
{
}

FEditorViewportClient::FEditorViewportClient(FEditorModeTools* InModeTools, FPreviewScene* InPreviewScene)
{
}

FEditorViewportClient::~FEditorViewportClient()
{
	// Unregisters this client from the editor's level viewport list. The loop runs over a copied
	// array, so removing the client doesn't disturb the iteration.
	if (GEditor)
	{
		for (FLevelEditorViewportClient* Client : TArray<FLevelEditorViewportClient*>(GEditor->GetLevelViewportClients()))
		{
			if (static_cast<FEditorViewportClient*>(Client) == this)
			{
				GEditor->RemoveLevelViewportClients(Client);
			}
		}
	}
	// Clears the globals if they point at this client, so neither is left holding a destroyed
	// object.
	if (GCurrentLevelEditingViewportClient && static_cast<FEditorViewportClient*>(GCurrentLevelEditingViewportClient) == this)
	{
		GCurrentLevelEditingViewportClient = nullptr;
	}
	if (GLastKeyLevelEditingViewportClient && static_cast<FEditorViewportClient*>(GLastKeyLevelEditingViewportClient) == this)
	{
		GLastKeyLevelEditingViewportClient = nullptr;
	}
}

void FEditorViewportClient::SetViewLocationForOrbiting(const FVector& LookAtPoint, float DistanceToCamera)
{
	// Keeps the current rotation and moves the camera back along its forward vector. With forward
	// (1,0,0), LookAtPoint (0,0,0) and distance 500, the camera ends up at (-500,0,0).
	FViewportCameraTransform& Transform = GetViewTransform();
	Transform.SetLookAt(LookAtPoint);
	Transform.SetLocation(LookAtPoint - Transform.GetRotation().Vector() * DistanceToCamera);
}

bool FEditorViewportClient::ProjectWorldToScreen(const FVector& WorldPoint, FIntPoint ViewSize, FVector2D& OutPixel) const
{
	const double HalfW = ViewSize.X * 0.5;
	const double HalfH = ViewSize.Y * 0.5;
	if (IsPerspective())
	{
		// View space has X forward, Y right and Z up. A point behind the eye, or closer than
		// NearPlane, gets no pixel and false is returned.
		const FVector Local = ViewTransformPerspective.GetRotation().UnrotateVector(WorldPoint - ViewTransformPerspective.GetLocation());
		if (Local.X < NearPlane)
		{
			return false;
		}
		// Clamping the FOV to 1..170 degrees keeps the tangent finite and positive. With FOV 90
		// and width 800, Focal is 400, so local (200,100,50) maps to x = 400 + 100/200*400 = 600
		// and y = HalfH - 100. Screen y grows downward, hence the minus.
		const double HalfFOV = FMath::DegreesToRadians(FMath::Clamp(static_cast<double>(ViewFOV), 1.0, 170.0) * 0.5);
		const double Focal = HalfW / FMath::Tan(HalfFOV);
		OutPixel = FVector2D(HalfW + Local.Y / Local.X * Focal, HalfH - Local.Z / Local.X * Focal);
		return true;
	}
	// Orthographic projection uses the fixed rotation of the viewport type and succeeds for every
	// point, whatever its depth.
	const FRotator Rotation = OrthoRotation(ViewportType, ViewTransformOrthographic.GetRotation());
	const FVector Local = Rotation.UnrotateVector(WorldPoint - ViewTransformOrthographic.GetLocation());
	// The zoom is the width of the view in world units, divided by the engine's default (10 000 = 2 000 cm).
	const double UnitsPerPixel = FMath::Max(1e-3, static_cast<double>(ViewTransformOrthographic.GetOrthoZoom()) / 5.0 / FMath::Max(1, ViewSize.X));
	OutPixel = FVector2D(HalfW + Local.Y / UnitsPerPixel, HalfH - Local.Z / UnitsPerPixel);
	return true;
}

void FEditorViewportClient::Draw(FViewport* InViewport, FCanvas* Canvas)
{
	// Without a canvas nothing is drawn, and the canvas is not cleared either.
	if (!Canvas)
	{
		return;
	}
	Canvas->Clear(BackgroundColor);
	const FIntPoint Size = Canvas->GetSize();

	// Draws one world-space segment. In perspective it first trims the segment to the visible side
	// of the near plane, so both ends can be projected.
	auto DrawWorldLine = [this, Canvas, Size](FVector A, FVector B, const FColor& Color)
	{
		if (IsPerspective())
		{
			// Clip the segment to the near plane in view space before projecting.
			const FRotator Rotation = ViewTransformPerspective.GetRotation();
			const FVector Eye = ViewTransformPerspective.GetLocation();
			// DA and DB are the signed depths past the near plane. When both are negative, the
			// whole segment lies behind the camera.
			const double DA = Rotation.UnrotateVector(A - Eye).X - NearPlane;
			const double DB = Rotation.UnrotateVector(B - Eye).X - NearPlane;
			if (DA < 0.0 && DB < 0.0)
			{
				return;
			}
			if (DA < 0.0)
			{
				// Moves A to where the depth crosses zero. With DA -1 and DB 3, t = -1 / -4 =
				// 0.25, so A moves a quarter of the way toward B.
				A = A + (B - A) * (DA / (DA - DB));
			}
			else if (DB < 0.0)
			{
				B = B + (A - B) * (DB / (DB - DA));
			}
		}
		FVector2D PA;
		FVector2D PB;
		// A segment is drawn only if both of its ends project. In orthographic views both always
		// do.
		if (ProjectWorldToScreen(A, Size, PA) && ProjectWorldToScreen(B, Size, PB))
		{
			Canvas->DrawLine2D(PA, PB, Color);
		}
	};

	const double Extent = GridSpacing * GridHalfLines;
	for (int32 Line = -GridHalfLines; Line <= GridHalfLines; ++Line)
	{
		const double Offset = Line * GridSpacing;
		DrawWorldLine(FVector(-Extent, Offset, 0.0), FVector(Extent, Offset, 0.0), Line == 0 ? AxisXColor : GridColor);
		DrawWorldLine(FVector(Offset, -Extent, 0.0), FVector(Offset, Extent, 0.0), Line == 0 ? AxisYColor : GridColor);
	}

	// The grid is drawn even without a world; only the actor boxes need one.
	UWorld* World = GetWorld();
	if (!World)
	{
		return;
	}
	const USelection* Selection = GEditor ? GEditor->GetSelectedActors() : nullptr;
	for (TActorIterator<AActor> It(World); It; ++It)
	{
		AActor* Actor = *It;
		// Actors hidden in the editor are skipped, as are actors whose component bounds give no
		// valid box.
		if (Actor->IsHiddenEd())
		{
			continue;
		}
		const FBox Box = Actor->GetComponentsBoundingBox(true);
		if (!Box.IsValid)
		{
			continue;
		}
		// Each actor is checked against the editor's selected actors. Without GEditor, every actor
		// uses ActorColor.
		const FColor Color = Selection && Selection->IsSelected(Actor) ? SelectedActorColor : ActorColor;
		const FVector& Lo = Box.Min;
		const FVector& Hi = Box.Max;
		// Corners 0-3 form the bottom ring and 4-7 the top ring in the same order. Each loop pass
		// draws one bottom edge, one top edge and one vertical edge, 12 edges in all.
		const FVector Corners[8] = {
			FVector(Lo.X, Lo.Y, Lo.Z), FVector(Hi.X, Lo.Y, Lo.Z), FVector(Hi.X, Hi.Y, Lo.Z), FVector(Lo.X, Hi.Y, Lo.Z),
			FVector(Lo.X, Lo.Y, Hi.Z), FVector(Hi.X, Lo.Y, Hi.Z), FVector(Hi.X, Hi.Y, Hi.Z), FVector(Lo.X, Hi.Y, Hi.Z),
		};
		for (int32 Edge = 0; Edge < 4; ++Edge)
		{
			DrawWorldLine(Corners[Edge], Corners[(Edge + 1) % 4], Color);
			DrawWorldLine(Corners[Edge + 4], Corners[(Edge + 1) % 4 + 4], Color);
			DrawWorldLine(Corners[Edge], Corners[Edge + 4], Color);
		}
	}
}

FLevelEditorViewportClient::FLevelEditorViewportClient() = default;

FLevelEditorViewportClient::FLevelEditorViewportClient(const TSharedPtr<SLevelViewport>& InLevelViewport)
{
}

FLevelEditorViewportClient::~FLevelEditorViewportClient() = default;

// Reads the editor world context, so the result is null when GEditor is absent.
UWorld* FLevelEditorViewportClient::GetWorld() const
{
	return GEditor ? GEditor->GetEditorWorldContext().World() : nullptr;
}
