// FViewport and FCanvas: a viewport's picture drawn by its client into a software canvas and read back.
#include "UnrealClient.h"

#include "CanvasTypes.h"

bool FRenderTarget::ReadPixels(TArray<FColor>& OutImageData, FReadSurfaceDataFlags InFlags, FIntRect InSrcRect)
{
	return false;
}

FViewport::FViewport(FViewportClient* InViewportClient, FIntPoint InSize)
	: ViewportClient(InViewportClient), Size(InSize)
{
}

void FViewport::Draw(bool bShouldPresent)
{
	if (ViewportClient && Size.X > 0 && Size.Y > 0)
	{
		FCanvas Canvas(this);
		ViewportClient->Draw(this, &Canvas);
	}
}

bool FViewport::ReadPixels(TArray<FColor>& OutImageData, FReadSurfaceDataFlags InFlags, FIntRect InSrcRect)
{
	OutImageData.Reset();
	if (!ViewportClient || Size.X < 1 || Size.Y < 1)
	{
		return false;
	}
	FIntRect Rect = InSrcRect;
	if (Rect.Min == Rect.Max)
	{
		Rect = FIntRect(0, 0, Size.X, Size.Y);
	}
	Rect.Min.X = FMath::Clamp(Rect.Min.X, 0, Size.X);
	Rect.Min.Y = FMath::Clamp(Rect.Min.Y, 0, Size.Y);
	Rect.Max.X = FMath::Clamp(Rect.Max.X, Rect.Min.X, Size.X);
	Rect.Max.Y = FMath::Clamp(Rect.Max.Y, Rect.Min.Y, Size.Y);
	if (Rect.Max.X <= Rect.Min.X || Rect.Max.Y <= Rect.Min.Y)
	{
		return false;
	}

	FCanvas Canvas(this);
	ViewportClient->Draw(this, &Canvas);
	const TArray<FColor>& Pixels = Canvas.GetPixels();
	OutImageData.Reserve((Rect.Max.X - Rect.Min.X) * (Rect.Max.Y - Rect.Min.Y));
	for (int32 Y = Rect.Min.Y; Y < Rect.Max.Y; ++Y)
	{
		for (int32 X = Rect.Min.X; X < Rect.Max.X; ++X)
		{
			OutImageData.Add(Pixels[Y * Size.X + X]);
		}
	}
	return true;
}

FCanvas::FCanvas(FRenderTarget* InRenderTarget, FHitProxyConsumer* InHitProxyConsumer, UWorld* InWorld)
	: RenderTarget(InRenderTarget), Size(InRenderTarget ? InRenderTarget->GetSizeXY() : FIntPoint(0, 0))
{
	if (Size.X > 0 && Size.Y > 0)
	{
		Pixels.SetNumZeroed(Size.X * Size.Y);
	}
}

void FCanvas::Clear(const FLinearColor& Color)
{
	const FColor Value = Color.ToFColor(true);
	for (FColor& Pixel : Pixels)
	{
		Pixel = Value;
	}
}

void FCanvas::DrawLine2D(const FVector2D& Start, const FVector2D& End, const FColor& Color)
{
	if (Pixels.Num() == 0 || !FMath::IsFinite(Start.X) || !FMath::IsFinite(Start.Y) || !FMath::IsFinite(End.X) || !FMath::IsFinite(End.Y))
	{
		return;
	}
	// Liang-Barsky clipping to the canvas, so that far-away end points cost nothing.
	double T0 = 0.0;
	double T1 = 1.0;
	const double DX = End.X - Start.X;
	const double DY = End.Y - Start.Y;
	const double MaxX = Size.X - 1;
	const double MaxY = Size.Y - 1;
	const double P[4] = {-DX, DX, -DY, DY};
	const double Q[4] = {Start.X, MaxX - Start.X, Start.Y, MaxY - Start.Y};
	for (int32 Edge = 0; Edge < 4; ++Edge)
	{
		if (P[Edge] == 0.0)
		{
			if (Q[Edge] < 0.0)
			{
				return;
			}
			continue;
		}
		const double R = Q[Edge] / P[Edge];
		if (P[Edge] < 0.0)
		{
			T0 = FMath::Max(T0, R);
		}
		else
		{
			T1 = FMath::Min(T1, R);
		}
		if (T0 > T1)
		{
			return;
		}
	}
	// Clipped end points lie on the canvas; clamping guards against rounding of very long lines.
	const auto ToPixel = [](double Value, double Max) { return FMath::IsFinite(Value) ? FMath::RoundToInt(FMath::Clamp(Value, 0.0, Max)) : 0; };
	if (!FMath::IsFinite(DX) || !FMath::IsFinite(DY))
	{
		return;
	}
	int32 X0 = ToPixel(Start.X + T0 * DX, MaxX);
	int32 Y0 = ToPixel(Start.Y + T0 * DY, MaxY);
	const int32 X1 = ToPixel(Start.X + T1 * DX, MaxX);
	const int32 Y1 = ToPixel(Start.Y + T1 * DY, MaxY);
	const int32 StepX = X0 < X1 ? 1 : -1;
	const int32 StepY = Y0 < Y1 ? 1 : -1;
	const int32 AbsDX = FMath::Abs(X1 - X0);
	const int32 AbsDY = -FMath::Abs(Y1 - Y0);
	int32 Error = AbsDX + AbsDY;
	for (;;)
	{
		if (X0 >= 0 && X0 < Size.X && Y0 >= 0 && Y0 < Size.Y)
		{
			Pixels[Y0 * Size.X + X0] = Color;
		}
		if (X0 == X1 && Y0 == Y1)
		{
			break;
		}
		const int32 E2 = 2 * Error;
		if (E2 >= AbsDY)
		{
			Error += AbsDY;
			X0 += StepX;
		}
		if (E2 <= AbsDX)
		{
			Error += AbsDX;
			Y0 += StepY;
		}
	}
}
