// FSlateBrush, FSlateFontInfo and FStyleDefaults.
#include "Brushes/SlateNoResource.h"
#include "Fonts/SlateFontInfo.h"
#include "Styling/SlateBrush.h"
#include "Styling/StyleDefaults.h"

FSlateBrush::FSlateBrush()
	: ImageSize(32.0, 32.0)
	, Margin(0.0f)
	, TintColor(FLinearColor(1.0f, 1.0f, 1.0f, 1.0f))
	, DrawAs(ESlateBrushDrawType::Image)
	, Tiling(ESlateBrushTileType::NoTile)
	, Mirroring(ESlateBrushMirrorType::NoMirror)
	, ImageType(ESlateBrushImageType::NoImage)
{
}

FSlateBrush::FSlateBrush(ESlateBrushDrawType::Type InDrawType, const FName InResourceName, const FMargin& InMargin,
	ESlateBrushTileType::Type InTiling, ESlateBrushImageType::Type InImageType, const FVector2D& InImageSize,
	const FSlateColor& InTint, UObject* InObjectResource, bool bInDynamicallyLoaded)
	: ImageSize(InImageSize)
	, Margin(InMargin)
	, TintColor(InTint)
	, DrawAs(InDrawType)
	, Tiling(InTiling)
	, Mirroring(ESlateBrushMirrorType::NoMirror)
	, ImageType(InImageType)
	, ResourceName(InResourceName)
	, ResourceObject(InObjectResource)
	, bIsDynamicallyLoaded(bInDynamicallyLoaded)
{
}

bool FSlateBrush::operator==(const FSlateBrush& Other) const
{
	return ImageSize == Other.ImageSize && DrawAs == Other.DrawAs && Margin == Other.Margin && TintColor == Other.TintColor &&
		Tiling == Other.Tiling && Mirroring == Other.Mirroring && ImageType == Other.ImageType && ResourceName == Other.ResourceName &&
		ResourceObject == Other.ResourceObject && OutlineSettings == Other.OutlineSettings && bIsSet == Other.bIsSet;
}

FFontOutlineSettings FFontOutlineSettings::NoOutline;

FSlateFontInfo::FSlateFontInfo() : Size(24.0f)
{
}

FSlateFontInfo::FSlateFontInfo(TSharedPtr<const FCompositeFont> InCompositeFont, const float InSize, const FName& InTypefaceFontName,
	const FFontOutlineSettings& InOutlineSettings)
	: OutlineSettings(InOutlineSettings), CompositeFont(InCompositeFont), TypefaceFontName(InTypefaceFontName), Size(InSize)
{
}

FSlateFontInfo::FSlateFontInfo(const FString& InFontName, float InSize, const FFontOutlineSettings& InOutlineSettings)
	: OutlineSettings(InOutlineSettings), TypefaceFontName(TEXT("Regular")), Size(InSize)
{
	if (!InFontName.IsEmpty())
	{
		CompositeFont = MakeShared<const FCompositeFont>(FName(TEXT("Regular")), InFontName);
	}
}

FSlateFontInfo::FSlateFontInfo(const ANSICHAR* InFontName, float InSize, const FFontOutlineSettings& InOutlineSettings)
	: FSlateFontInfo(FString(InFontName), InSize, InOutlineSettings)
{
}

FSlateFontInfo::FSlateFontInfo(const WIDECHAR* InFontName, float InSize, const FFontOutlineSettings& InOutlineSettings)
	: FSlateFontInfo(FString(InFontName), InSize, InOutlineSettings)
{
}

FSlateFontInfo::FSlateFontInfo(const FName& InFontName, float InSize, const FFontOutlineSettings& InOutlineSettings)
	: FSlateFontInfo(InFontName.ToString(), InSize, InOutlineSettings)
{
}

bool FSlateFontInfo::IsIdenticalTo(const FSlateFontInfo& Other) const
{
	return FontObject == Other.FontObject && FontMaterial == Other.FontMaterial && OutlineSettings.IsIdentical(Other.OutlineSettings) &&
		CompositeFont == Other.CompositeFont && TypefaceFontName == Other.TypefaceFontName && Size == Other.Size &&
		LetterSpacing == Other.LetterSpacing && SkewAmount == Other.SkewAmount;
}

const FLinearColor& FStyleDefaults::GetColor()
{
	static const FLinearColor DefaultColor(1.0f, 1.0f, 1.0f, 1.0f);
	return DefaultColor;
}

const FMargin& FStyleDefaults::GetMargin()
{
	static const FMargin DefaultMargin(0.0f);
	return DefaultMargin;
}

const FSlateBrush* FStyleDefaults::GetNoBrush()
{
	static const FSlateNoResource NoBrush;
	return &NoBrush;
}

const FSlateFontInfo& FStyleDefaults::GetFontInfo()
{
	static const FSlateFontInfo DefaultFont;
	return DefaultFont;
}

const FSlateSound& FStyleDefaults::GetSound()
{
	static const FSlateSound DefaultSound;
	return DefaultSound;
}
