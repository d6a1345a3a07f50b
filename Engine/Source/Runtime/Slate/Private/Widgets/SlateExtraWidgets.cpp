// SHyperlink and the throbbers.
#include "Widgets/Images/SThrobber.h"
#include "Widgets/Input/SHyperlink.h"
#include "Widgets/Text/STextBlock.h"

SHyperlink::SHyperlink() = default;

void SHyperlink::Construct(const FArguments& InArgs)
{
	OnNavigate = InArgs._OnNavigate;
	LinkText = InArgs._Text;
	const FHyperlinkStyle* LinkStyle = InArgs._Style ? InArgs._Style : &FHyperlinkStyle::GetDefault();
	const FTextBlockStyle* TextStyle = InArgs._TextStyle ? InArgs._TextStyle : &LinkStyle->TextStyle;
	SButton::Construct(SButton::FArguments()
		.ButtonStyle(&LinkStyle->UnderlineStyle)
		.ContentPadding(InArgs._Padding.IsSet() ? InArgs._Padding : TAttribute<FMargin>(LinkStyle->Padding))
		.OnClicked(this, &SHyperlink::Navigate)
		[
			SNew(STextBlock).Text(InArgs._Text).TextStyle(TextStyle).HighlightText(InArgs._HighlightText)
		]);
}

FReply SHyperlink::Navigate()
{
	OnNavigate.ExecuteIfBound();
	return FReply::Handled();
}

SThrobber::SThrobber() = default;

void SThrobber::Construct(const FArguments& InArgs)
{
	PieceImage = InArgs._PieceImage;
	NumPieces = InArgs._NumPieces;
	Animate = InArgs._Animate;
}

FVector2D SThrobber::ComputeDesiredSize(float LayoutScaleMultiplier) const
{
	const FVector2D PieceSize = PieceImage ? PieceImage->ImageSize : FVector2D(0.0, 0.0);
	return FVector2D(PieceSize.X * NumPieces, PieceSize.Y);
}

SCircularThrobber::SCircularThrobber() = default;

void SCircularThrobber::Construct(const FArguments& InArgs)
{
	PieceImage = InArgs._PieceImage;
	NumPieces = InArgs._NumPieces;
	Period = InArgs._Period;
	Radius = InArgs._Radius;
}
