// The widget style structs: type names, defaults and the brushes they use.
#include "Styling/SlateTypes.h"

#define UE_DEFINE_WIDGET_STYLE(StyleType) \
	const FName StyleType::TypeName(TEXT(#StyleType)); \
	const StyleType& StyleType::GetDefault() \
	{ \
		static const StyleType Default; \
		return Default; \
	}

UE_DEFINE_WIDGET_STYLE(FCheckBoxStyle)
UE_DEFINE_WIDGET_STYLE(FTextBlockStyle)
UE_DEFINE_WIDGET_STYLE(FButtonStyle)
UE_DEFINE_WIDGET_STYLE(FComboButtonStyle)
UE_DEFINE_WIDGET_STYLE(FComboBoxStyle)
UE_DEFINE_WIDGET_STYLE(FEditableTextBoxStyle)
UE_DEFINE_WIDGET_STYLE(FTableRowStyle)
UE_DEFINE_WIDGET_STYLE(FScrollBoxStyle)
UE_DEFINE_WIDGET_STYLE(FHeaderRowStyle)
UE_DEFINE_WIDGET_STYLE(FHyperlinkStyle)
UE_DEFINE_WIDGET_STYLE(FWindowStyle)

#undef UE_DEFINE_WIDGET_STYLE

FCheckBoxStyle::FCheckBoxStyle()
	: Padding(FMargin(2.0f, 0.0f, 0.0f, 0.0f))
	, ForegroundColor(FSlateColor::UseForeground())
	, BorderBackgroundColor(FLinearColor(1.0f, 1.0f, 1.0f, 1.0f))
{
}

void FCheckBoxStyle::GetResources(TArray<const FSlateBrush*>& OutBrushes) const
{
	OutBrushes.Append({&UncheckedImage, &UncheckedHoveredImage, &UncheckedPressedImage, &CheckedImage, &CheckedHoveredImage,
		&CheckedPressedImage, &UndeterminedImage, &BackgroundImage});
}

FTextBlockStyle::FTextBlockStyle()
	: ColorAndOpacity(FSlateColor::UseForeground())
	, ShadowOffset(0.0, 0.0)
	, ShadowColorAndOpacity(0.0f, 0.0f, 0.0f, 0.0f)
	, SelectedBackgroundColor(FLinearColor(0.0f, 0.4f, 0.9f, 1.0f))
	, HighlightColor(FLinearColor(0.02f, 0.3f, 0.0f, 1.0f))
{
}

void FTextBlockStyle::GetResources(TArray<const FSlateBrush*>& OutBrushes) const
{
	OutBrushes.Append({&HighlightShape, &StrikeBrush, &UnderlineBrush});
}

FButtonStyle::FButtonStyle()
	: NormalForeground(FSlateColor::UseForeground())
	, HoveredForeground(FSlateColor::UseForeground())
	, PressedForeground(FSlateColor::UseForeground())
	, DisabledForeground(FSlateColor::UseSubduedForeground())
{
}

void FButtonStyle::GetResources(TArray<const FSlateBrush*>& OutBrushes) const
{
	OutBrushes.Append({&Normal, &Hovered, &Pressed, &Disabled});
}

FComboButtonStyle::FComboButtonStyle() : MenuBorderPadding(FMargin(0.0f)), DownArrowPadding(FMargin(0.0f))
{
}

void FComboButtonStyle::GetResources(TArray<const FSlateBrush*>& OutBrushes) const
{
	ButtonStyle.GetResources(OutBrushes);
	OutBrushes.Append({&DownArrowImage, &MenuBorderBrush});
}

FComboBoxStyle::FComboBoxStyle() : ContentPadding(FMargin(4.0f, 2.0f)), MenuRowPadding(FMargin(0.0f))
{
}

void FComboBoxStyle::GetResources(TArray<const FSlateBrush*>& OutBrushes) const
{
	ComboButtonStyle.GetResources(OutBrushes);
}

FEditableTextBoxStyle::FEditableTextBoxStyle()
	: Padding(FMargin(4.0f, 2.0f))
	, ForegroundColor(FSlateColor::UseForeground())
	, BackgroundColor(FLinearColor(1.0f, 1.0f, 1.0f, 1.0f))
	, ReadOnlyForegroundColor(FSlateColor::UseForeground())
	, FocusedForegroundColor(FSlateColor::UseForeground())
{
}

void FEditableTextBoxStyle::GetResources(TArray<const FSlateBrush*>& OutBrushes) const
{
	OutBrushes.Append({&BackgroundImageNormal, &BackgroundImageHovered, &BackgroundImageFocused, &BackgroundImageReadOnly});
	TextStyle.GetResources(OutBrushes);
}

FTableRowStyle::FTableRowStyle()
	: TextColor(FSlateColor::UseForeground())
	, SelectedTextColor(FLinearColor(1.0f, 1.0f, 1.0f, 1.0f))
{
}

void FTableRowStyle::GetResources(TArray<const FSlateBrush*>& OutBrushes) const
{
	OutBrushes.Append({&SelectorFocusedBrush, &ActiveHoveredBrush, &ActiveBrush, &InactiveHoveredBrush, &InactiveBrush,
		&EvenRowBackgroundHoveredBrush, &EvenRowBackgroundBrush, &OddRowBackgroundHoveredBrush, &OddRowBackgroundBrush});
}

FScrollBoxStyle::FScrollBoxStyle() = default;

void FScrollBoxStyle::GetResources(TArray<const FSlateBrush*>& OutBrushes) const
{
	OutBrushes.Append({&TopShadowBrush, &BottomShadowBrush, &LeftShadowBrush, &RightShadowBrush});
}

FHeaderRowStyle::FHeaderRowStyle() : ForegroundColor(FSlateColor::UseForeground())
{
}

void FHeaderRowStyle::GetResources(TArray<const FSlateBrush*>& OutBrushes) const
{
	OutBrushes.Add(&BackgroundBrush);
}

FHyperlinkStyle::FHyperlinkStyle() : Padding(FMargin(0.0f))
{
}

void FHyperlinkStyle::GetResources(TArray<const FSlateBrush*>& OutBrushes) const
{
	UnderlineStyle.GetResources(OutBrushes);
	TextStyle.GetResources(OutBrushes);
}

FWindowStyle::FWindowStyle() : BackgroundColor(FLinearColor(1.0f, 1.0f, 1.0f, 1.0f))
{
}

void FWindowStyle::GetResources(TArray<const FSlateBrush*>& OutBrushes) const
{
	TitleTextStyle.GetResources(OutBrushes);
	OutBrushes.Append({&BackgroundBrush, &OutlineBrush});
}
