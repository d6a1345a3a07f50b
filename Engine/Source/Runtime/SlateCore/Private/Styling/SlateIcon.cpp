// FSlateIcon: resolves its brush through the style registry.
#include "Textures/SlateIcon.h"

#include "Styling/ISlateStyle.h"
#include "Styling/SlateStyleRegistry.h"
#include "Styling/StyleDefaults.h"

FSlateIcon::FSlateIcon() : bIsSet(false)
{
}

FSlateIcon::FSlateIcon(const FName InStyleSetName, const FName InStyleName)
	: StyleSetName(InStyleSetName), StyleName(InStyleName), SmallStyleName(FName(InStyleName.ToString() + TEXT(".Small"))), bIsSet(true)
{
}

FSlateIcon::FSlateIcon(const FName InStyleSetName, const FName InStyleName, const FName InSmallStyleName)
	: StyleSetName(InStyleSetName), StyleName(InStyleName), SmallStyleName(InSmallStyleName), bIsSet(true)
{
}

FSlateIcon::FSlateIcon(const FName InStyleSetName, const FName InStyleName, const FName InSmallStyleName, const FName InStatusOverlayStyleName)
	: StyleSetName(InStyleSetName), StyleName(InStyleName), SmallStyleName(InSmallStyleName), StatusOverlayStyleName(InStatusOverlayStyleName), bIsSet(true)
{
}

const ISlateStyle* FSlateIcon::GetStyleSet() const
{
	return bIsSet ? FSlateStyleRegistry::FindSlateStyle(StyleSetName) : nullptr;
}

const FSlateBrush* FSlateIcon::GetIcon() const
{
	const ISlateStyle* StyleSet = GetStyleSet();
	return StyleSet ? StyleSet->GetBrush(StyleName) : FStyleDefaults::GetNoBrush();
}

const FSlateBrush* FSlateIcon::GetSmallIcon() const
{
	const ISlateStyle* StyleSet = GetStyleSet();
	if (!StyleSet)
	{
		return FStyleDefaults::GetNoBrush();
	}
	// A missing small variant falls back to the regular icon.
	const FSlateBrush* Small = StyleSet->GetOptionalBrush(SmallStyleName, nullptr, nullptr);
	return Small ? Small : StyleSet->GetBrush(StyleName);
}

const FSlateBrush* FSlateIcon::GetOptionalIcon() const
{
	const ISlateStyle* StyleSet = GetStyleSet();
	return StyleSet ? StyleSet->GetOptionalBrush(StyleName, nullptr, nullptr) : nullptr;
}

const FSlateBrush* FSlateIcon::GetOptionalSmallIcon() const
{
	const ISlateStyle* StyleSet = GetStyleSet();
	return StyleSet ? StyleSet->GetOptionalBrush(SmallStyleName, nullptr, nullptr) : nullptr;
}

const FSlateBrush* FSlateIcon::GetOverlayIcon() const
{
	const ISlateStyle* StyleSet = GetStyleSet();
	return (StyleSet && !StatusOverlayStyleName.IsNone()) ? StyleSet->GetOptionalBrush(StatusOverlayStyleName, nullptr, nullptr) : nullptr;
}
