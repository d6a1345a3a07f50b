// FSlateColor: a color that is either given directly, taken from the theme, or inherited from the foreground.
#pragma once

#include "CoreTypes.h"
#include "Math/Color.h"

class FWidgetStyle;
enum class EStyleColor : uint8;

enum class ESlateColorStylingMode : uint8
{
	UseColor_Specified,
	UseColor_ColorTable,
	UseColor_Foreground,
	UseColor_Foreground_Subdued,
};

struct SLATECORE_API FSlateColor
{
	/** Magenta, as in the engine: an unset color stands out. */
	FSlateColor() : SpecifiedColor(1.0f, 0.0f, 1.0f, 1.0f), ColorUseRule(ESlateColorStylingMode::UseColor_Specified) {}
	FSlateColor(const FLinearColor& InColor) : SpecifiedColor(InColor), ColorUseRule(ESlateColorStylingMode::UseColor_Specified) {}
	FSlateColor(EStyleColor InColorTableId) : ColorUseRule(ESlateColorStylingMode::UseColor_ColorTable), ColorTableId(InColorTableId) {}

	static FSlateColor UseForeground() { return FSlateColor(ESlateColorStylingMode::UseColor_Foreground); }
	static FSlateColor UseSubduedForeground() { return FSlateColor(ESlateColorStylingMode::UseColor_Foreground_Subdued); }

	/** The color to draw with, given the widget style that carries the inherited foreground color. */
	FLinearColor GetColor(const FWidgetStyle& InWidgetStyle) const;
	/** The color as given, or the theme's value for a named color; White for foreground-following colors. */
	FLinearColor GetSpecifiedColor() const;
	bool IsColorSpecified() const { return ColorUseRule == ESlateColorStylingMode::UseColor_Specified || ColorUseRule == ESlateColorStylingMode::UseColor_ColorTable; }
	UE_STANDIN_ONLY ESlateColorStylingMode GetColorUseRule() const { return ColorUseRule; }
	UE_STANDIN_ONLY EStyleColor GetColorTableId() const { return ColorTableId; }

	bool operator==(const FSlateColor& Other) const;
	bool operator!=(const FSlateColor& Other) const { return !(*this == Other); }

private:
	explicit FSlateColor(ESlateColorStylingMode InRule) : SpecifiedColor(1.0f, 1.0f, 1.0f, 1.0f), ColorUseRule(InRule) {}

	FLinearColor SpecifiedColor = FLinearColor(1.0f, 1.0f, 1.0f, 1.0f);
	ESlateColorStylingMode ColorUseRule;
	EStyleColor ColorTableId = static_cast<EStyleColor>(0xFF);
};

/** Colors passed down the widget tree while painting: the color and opacity tint and the foreground color. */
class FWidgetStyle
{
public:
	FWidgetStyle() = default;

	UE_STANDIN_ONLY FWidgetStyle& SetColorAndOpacityTint(const FLinearColor& InTint) { ColorAndOpacityTint = InTint; return *this; }
	FWidgetStyle& SetForegroundColor(const FSlateColor& InForeground) { ForegroundColor = InForeground.GetSpecifiedColor(); return *this; }
	const FLinearColor& GetColorAndOpacityTint() const { return ColorAndOpacityTint; }
	const FLinearColor& GetForegroundColor() const { return ForegroundColor; }
	const FLinearColor& GetSubduedForegroundColor() const { return SubduedForegroundColor; }

private:
	FLinearColor ColorAndOpacityTint = FLinearColor(1.0f, 1.0f, 1.0f, 1.0f);
	FLinearColor ForegroundColor = FLinearColor(1.0f, 1.0f, 1.0f, 1.0f);
	FLinearColor SubduedForegroundColor = FLinearColor(1.0f, 1.0f, 1.0f, 0.6f);
};
