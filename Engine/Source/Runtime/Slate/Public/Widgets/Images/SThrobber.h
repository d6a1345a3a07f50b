// SThrobber and SCircularThrobber: "busy" indicators; headless they only keep their settings.
#pragma once

#include "CoreTypes.h"
#include "Styling/CoreStyle.h"
#include "Widgets/DeclarativeSyntaxSupport.h"
#include "Widgets/SLeafWidget.h"

class SLATE_API SThrobber : public SLeafWidget
{
public:
	enum EAnimation
	{
		Vertical = 0x1 << 0,
		Horizontal = 0x1 << 1,
		Opacity = 0x1 << 2,
		VerticalAndOpacity = Vertical | Opacity,
		All = Vertical | Horizontal | Opacity,
		None = 0x0,
	};

	SLATE_BEGIN_ARGS(SThrobber)
		: _PieceImage(FCoreStyle::Get().GetBrush("Throbber.Chunk"))
		, _NumPieces(3)
		, _Animate(SThrobber::All)
		{}
		SLATE_ARGUMENT(const FSlateBrush*, PieceImage)
		SLATE_ARGUMENT(int32, NumPieces)
		SLATE_ARGUMENT(EAnimation, Animate)
	SLATE_END_ARGS()

	SThrobber();
	void Construct(const FArguments& InArgs);

	void SetPieceImage(const FSlateBrush* InPieceImage) { PieceImage = InPieceImage; }
	void SetNumPieces(int32 InNumPieces) { NumPieces = InNumPieces; }
	void SetAnimate(EAnimation InAnimate) { Animate = InAnimate; }
	UE_STANDIN_ONLY int32 GetNumPieces() const { return NumPieces; }

	virtual int32 OnPaint(const FPaintArgs& Args, const FGeometry& AllottedGeometry, const FSlateRect& MyCullingRect,
		FSlateWindowElementList& OutDrawElements, int32 LayerId, const FWidgetStyle& InWidgetStyle, bool bParentEnabled) const override
	{
		return LayerId;
	}
	virtual FVector2D ComputeDesiredSize(float LayoutScaleMultiplier) const override;

private:
	const FSlateBrush* PieceImage = nullptr;
	int32 NumPieces = 3;
	EAnimation Animate = All;
};

class SLATE_API SCircularThrobber : public SLeafWidget
{
public:
	SLATE_BEGIN_ARGS(SCircularThrobber)
		: _PieceImage(FCoreStyle::Get().GetBrush("Throbber.CircleChunk"))
		, _NumPieces(6)
		, _Period(0.75f)
		, _Radius(16.0f)
		{}
		SLATE_ARGUMENT(const FSlateBrush*, PieceImage)
		SLATE_ARGUMENT(int32, NumPieces)
		SLATE_ARGUMENT(float, Period)
		SLATE_ARGUMENT(float, Radius)
	SLATE_END_ARGS()

	SCircularThrobber();
	void Construct(const FArguments& InArgs);

	void SetPieceImage(const FSlateBrush* InPieceImage) { PieceImage = InPieceImage; }
	void SetNumPieces(int32 InNumPieces) { NumPieces = InNumPieces; }
	void SetPeriod(float InPeriod) { Period = InPeriod; }
	void SetRadius(float InRadius) { Radius = InRadius; }
	UE_STANDIN_ONLY float GetRadius() const { return Radius; }

	virtual int32 OnPaint(const FPaintArgs& Args, const FGeometry& AllottedGeometry, const FSlateRect& MyCullingRect,
		FSlateWindowElementList& OutDrawElements, int32 LayerId, const FWidgetStyle& InWidgetStyle, bool bParentEnabled) const override
	{
		return LayerId;
	}
	virtual FVector2D ComputeDesiredSize(float LayoutScaleMultiplier) const override { return FVector2D(Radius * 2.0f, Radius * 2.0f); }

private:
	const FSlateBrush* PieceImage = nullptr;
	int32 NumPieces = 6;
	float Period = 0.75f;
	float Radius = 16.0f;
};
