// Widget style structs (FButtonStyle, FTextBlockStyle, FCheckBoxStyle, FTableRowStyle...) and ECheckBoxState.
#pragma once

#include "CoreTypes.h"
#include "Delegates/Delegate.h"
#include "Fonts/SlateFontInfo.h"
#include "Layout/Margin.h"
#include "Math/Color.h"
#include "Math/Vector2D.h"
#include "Sound/SlateSound.h"
#include "Styling/SlateBrush.h"
#include "Styling/SlateColor.h"
#include "Styling/SlateWidgetStyle.h"
#include "Types/SlateEnums.h"

enum class ECheckBoxState : uint8
{
	Unchecked,
	Checked,
	/** Neither checked nor unchecked (e.g. a parent of mixed children). */
	Undetermined,
};

DECLARE_DELEGATE_OneParam(FOnCheckStateChanged, ECheckBoxState);

/** How a check box looks: the images of each state. */
struct SLATECORE_API FCheckBoxStyle : public FSlateWidgetStyle
{
	FCheckBoxStyle();

	static const FName TypeName;
	virtual const FName GetTypeName() const override { return TypeName; }
	virtual void GetResources(TArray<const FSlateBrush*>& OutBrushes) const override;
	static const FCheckBoxStyle& GetDefault();

	ESlateCheckBoxType::Type CheckBoxType = ESlateCheckBoxType::CheckBox;
	FCheckBoxStyle& SetCheckBoxType(ESlateCheckBoxType::Type InType) { CheckBoxType = InType; return *this; }

	FSlateBrush UncheckedImage;
	FCheckBoxStyle& SetUncheckedImage(const FSlateBrush& InBrush) { UncheckedImage = InBrush; return *this; }
	FSlateBrush UncheckedHoveredImage;
	FCheckBoxStyle& SetUncheckedHoveredImage(const FSlateBrush& InBrush) { UncheckedHoveredImage = InBrush; return *this; }
	FSlateBrush UncheckedPressedImage;
	FCheckBoxStyle& SetUncheckedPressedImage(const FSlateBrush& InBrush) { UncheckedPressedImage = InBrush; return *this; }
	FSlateBrush CheckedImage;
	FCheckBoxStyle& SetCheckedImage(const FSlateBrush& InBrush) { CheckedImage = InBrush; return *this; }
	FSlateBrush CheckedHoveredImage;
	FCheckBoxStyle& SetCheckedHoveredImage(const FSlateBrush& InBrush) { CheckedHoveredImage = InBrush; return *this; }
	FSlateBrush CheckedPressedImage;
	FCheckBoxStyle& SetCheckedPressedImage(const FSlateBrush& InBrush) { CheckedPressedImage = InBrush; return *this; }
	FSlateBrush UndeterminedImage;
	FCheckBoxStyle& SetUndeterminedImage(const FSlateBrush& InBrush) { UndeterminedImage = InBrush; return *this; }
	FSlateBrush BackgroundImage;
	FCheckBoxStyle& SetBackgroundImage(const FSlateBrush& InBrush) { BackgroundImage = InBrush; return *this; }
	FMargin Padding;
	FCheckBoxStyle& SetPadding(const FMargin& InPadding) { Padding = InPadding; return *this; }
	FSlateColor ForegroundColor;
	FCheckBoxStyle& SetForegroundColor(const FSlateColor& InColor) { ForegroundColor = InColor; return *this; }
	FSlateColor BorderBackgroundColor;
	FCheckBoxStyle& SetBorderBackgroundColor(const FSlateColor& InColor) { BorderBackgroundColor = InColor; return *this; }
	FSlateSound CheckedSlateSound;
	FSlateSound UncheckedSlateSound;
};

/** How a text block looks: font, color and shadow. */
struct SLATECORE_API FTextBlockStyle : public FSlateWidgetStyle
{
	FTextBlockStyle();

	static const FName TypeName;
	virtual const FName GetTypeName() const override { return TypeName; }
	virtual void GetResources(TArray<const FSlateBrush*>& OutBrushes) const override;
	static const FTextBlockStyle& GetDefault();

	FSlateFontInfo Font;
	FTextBlockStyle& SetFont(const FSlateFontInfo& InFont) { Font = InFont; return *this; }
	FTextBlockStyle& SetFont(TSharedPtr<const FCompositeFont> InCompositeFont, const float InSize, const FName& InTypefaceFontName = NAME_None)
	{
		Font = FSlateFontInfo(InCompositeFont, InSize, InTypefaceFontName);
		return *this;
	}
	FTextBlockStyle& SetFontName(const FName& InFontName) { Font = FSlateFontInfo(InFontName, Font.Size); return *this; }
	FTextBlockStyle& SetFontSize(float InSize) { Font.Size = InSize; return *this; }
	FTextBlockStyle& SetTypefaceFontName(const FName& InTypefaceName) { Font.TypefaceFontName = InTypefaceName; return *this; }

	FSlateColor ColorAndOpacity;
	FTextBlockStyle& SetColorAndOpacity(const FSlateColor& InColor) { ColorAndOpacity = InColor; return *this; }
	FVector2D ShadowOffset;
	FTextBlockStyle& SetShadowOffset(const FVector2D& InOffset) { ShadowOffset = InOffset; return *this; }
	FLinearColor ShadowColorAndOpacity;
	FTextBlockStyle& SetShadowColorAndOpacity(const FLinearColor& InColor) { ShadowColorAndOpacity = InColor; return *this; }
	FSlateColor SelectedBackgroundColor;
	FTextBlockStyle& SetSelectedBackgroundColor(const FSlateColor& InColor) { SelectedBackgroundColor = InColor; return *this; }
	FSlateColor HighlightColor;
	FTextBlockStyle& SetHighlightColor(const FSlateColor& InColor) { HighlightColor = InColor; return *this; }
	FSlateBrush HighlightShape;
	FTextBlockStyle& SetHighlightShape(const FSlateBrush& InBrush) { HighlightShape = InBrush; return *this; }
	FSlateBrush StrikeBrush;
	FTextBlockStyle& SetStrikeBrush(const FSlateBrush& InBrush) { StrikeBrush = InBrush; return *this; }
	FSlateBrush UnderlineBrush;
	FTextBlockStyle& SetUnderlineBrush(const FSlateBrush& InBrush) { UnderlineBrush = InBrush; return *this; }
};

/** How a button looks in each state. */
struct SLATECORE_API FButtonStyle : public FSlateWidgetStyle
{
	FButtonStyle();

	static const FName TypeName;
	virtual const FName GetTypeName() const override { return TypeName; }
	virtual void GetResources(TArray<const FSlateBrush*>& OutBrushes) const override;
	static const FButtonStyle& GetDefault();

	FSlateBrush Normal;
	FButtonStyle& SetNormal(const FSlateBrush& InNormal) { Normal = InNormal; return *this; }
	FSlateBrush Hovered;
	FButtonStyle& SetHovered(const FSlateBrush& InHovered) { Hovered = InHovered; return *this; }
	FSlateBrush Pressed;
	FButtonStyle& SetPressed(const FSlateBrush& InPressed) { Pressed = InPressed; return *this; }
	FSlateBrush Disabled;
	FButtonStyle& SetDisabled(const FSlateBrush& InDisabled) { Disabled = InDisabled; return *this; }
	FSlateColor NormalForeground;
	FButtonStyle& SetNormalForeground(const FSlateColor& InColor) { NormalForeground = InColor; return *this; }
	FSlateColor HoveredForeground;
	FButtonStyle& SetHoveredForeground(const FSlateColor& InColor) { HoveredForeground = InColor; return *this; }
	FSlateColor PressedForeground;
	FButtonStyle& SetPressedForeground(const FSlateColor& InColor) { PressedForeground = InColor; return *this; }
	FSlateColor DisabledForeground;
	FButtonStyle& SetDisabledForeground(const FSlateColor& InColor) { DisabledForeground = InColor; return *this; }
	FMargin NormalPadding;
	FButtonStyle& SetNormalPadding(const FMargin& InPadding) { NormalPadding = InPadding; return *this; }
	FMargin PressedPadding;
	FButtonStyle& SetPressedPadding(const FMargin& InPadding) { PressedPadding = InPadding; return *this; }
	FSlateSound PressedSlateSound;
	FButtonStyle& SetPressedSound(const FSlateSound& InSound) { PressedSlateSound = InSound; return *this; }
	FSlateSound HoveredSlateSound;
	FButtonStyle& SetHoveredSound(const FSlateSound& InSound) { HoveredSlateSound = InSound; return *this; }
};

/** How a combo button looks: its button and the menu's border. */
struct SLATECORE_API FComboButtonStyle : public FSlateWidgetStyle
{
	FComboButtonStyle();

	static const FName TypeName;
	virtual const FName GetTypeName() const override { return TypeName; }
	virtual void GetResources(TArray<const FSlateBrush*>& OutBrushes) const override;
	static const FComboButtonStyle& GetDefault();

	FButtonStyle ButtonStyle;
	FComboButtonStyle& SetButtonStyle(const FButtonStyle& InStyle) { ButtonStyle = InStyle; return *this; }
	FSlateBrush DownArrowImage;
	FComboButtonStyle& SetDownArrowImage(const FSlateBrush& InBrush) { DownArrowImage = InBrush; return *this; }
	FSlateBrush MenuBorderBrush;
	FComboButtonStyle& SetMenuBorderBrush(const FSlateBrush& InBrush) { MenuBorderBrush = InBrush; return *this; }
	FMargin MenuBorderPadding;
	FComboButtonStyle& SetMenuBorderPadding(const FMargin& InPadding) { MenuBorderPadding = InPadding; return *this; }
	FMargin ContentPadding;
	FComboButtonStyle& SetContentPadding(const FMargin& InPadding) { ContentPadding = InPadding; return *this; }
	FMargin DownArrowPadding;
	FComboButtonStyle& SetDownArrowPadding(const FMargin& InPadding) { DownArrowPadding = InPadding; return *this; }
};

/** How a combo box looks. */
struct SLATECORE_API FComboBoxStyle : public FSlateWidgetStyle
{
	FComboBoxStyle();

	static const FName TypeName;
	virtual const FName GetTypeName() const override { return TypeName; }
	virtual void GetResources(TArray<const FSlateBrush*>& OutBrushes) const override;
	static const FComboBoxStyle& GetDefault();

	FComboButtonStyle ComboButtonStyle;
	FComboBoxStyle& SetComboButtonStyle(const FComboButtonStyle& InStyle) { ComboButtonStyle = InStyle; return *this; }
	FMargin ContentPadding;
	FComboBoxStyle& SetContentPadding(const FMargin& InPadding) { ContentPadding = InPadding; return *this; }
	FMargin MenuRowPadding;
	FComboBoxStyle& SetMenuRowPadding(const FMargin& InPadding) { MenuRowPadding = InPadding; return *this; }
	FSlateSound PressedSlateSound;
	FSlateSound SelectionChangeSlateSound;
};

/** How an editable text box looks. */
struct SLATECORE_API FEditableTextBoxStyle : public FSlateWidgetStyle
{
	FEditableTextBoxStyle();

	static const FName TypeName;
	virtual const FName GetTypeName() const override { return TypeName; }
	virtual void GetResources(TArray<const FSlateBrush*>& OutBrushes) const override;
	static const FEditableTextBoxStyle& GetDefault();

	FSlateBrush BackgroundImageNormal;
	FEditableTextBoxStyle& SetBackgroundImageNormal(const FSlateBrush& InBrush) { BackgroundImageNormal = InBrush; return *this; }
	FSlateBrush BackgroundImageHovered;
	FEditableTextBoxStyle& SetBackgroundImageHovered(const FSlateBrush& InBrush) { BackgroundImageHovered = InBrush; return *this; }
	FSlateBrush BackgroundImageFocused;
	FEditableTextBoxStyle& SetBackgroundImageFocused(const FSlateBrush& InBrush) { BackgroundImageFocused = InBrush; return *this; }
	FSlateBrush BackgroundImageReadOnly;
	FEditableTextBoxStyle& SetBackgroundImageReadOnly(const FSlateBrush& InBrush) { BackgroundImageReadOnly = InBrush; return *this; }
	FMargin Padding;
	FEditableTextBoxStyle& SetPadding(const FMargin& InPadding) { Padding = InPadding; return *this; }
	FTextBlockStyle TextStyle;
	FEditableTextBoxStyle& SetTextStyle(const FTextBlockStyle& InStyle) { TextStyle = InStyle; return *this; }
	FSlateColor ForegroundColor;
	FEditableTextBoxStyle& SetForegroundColor(const FSlateColor& InColor) { ForegroundColor = InColor; return *this; }
	FSlateColor BackgroundColor;
	FEditableTextBoxStyle& SetBackgroundColor(const FSlateColor& InColor) { BackgroundColor = InColor; return *this; }
	FSlateColor ReadOnlyForegroundColor;
	FEditableTextBoxStyle& SetReadOnlyForegroundColor(const FSlateColor& InColor) { ReadOnlyForegroundColor = InColor; return *this; }
	FSlateColor FocusedForegroundColor;
	FEditableTextBoxStyle& SetFocusedForegroundColor(const FSlateColor& InColor) { FocusedForegroundColor = InColor; return *this; }
};

/** How the rows of list and tree views look. */
struct SLATECORE_API FTableRowStyle : public FSlateWidgetStyle
{
	FTableRowStyle();

	static const FName TypeName;
	virtual const FName GetTypeName() const override { return TypeName; }
	virtual void GetResources(TArray<const FSlateBrush*>& OutBrushes) const override;
	static const FTableRowStyle& GetDefault();

	FSlateBrush SelectorFocusedBrush;
	FTableRowStyle& SetSelectorFocusedBrush(const FSlateBrush& InBrush) { SelectorFocusedBrush = InBrush; return *this; }
	FSlateBrush ActiveHoveredBrush;
	FTableRowStyle& SetActiveHoveredBrush(const FSlateBrush& InBrush) { ActiveHoveredBrush = InBrush; return *this; }
	FSlateBrush ActiveBrush;
	FTableRowStyle& SetActiveBrush(const FSlateBrush& InBrush) { ActiveBrush = InBrush; return *this; }
	FSlateBrush InactiveHoveredBrush;
	FTableRowStyle& SetInactiveHoveredBrush(const FSlateBrush& InBrush) { InactiveHoveredBrush = InBrush; return *this; }
	FSlateBrush InactiveBrush;
	FTableRowStyle& SetInactiveBrush(const FSlateBrush& InBrush) { InactiveBrush = InBrush; return *this; }
	FSlateBrush EvenRowBackgroundHoveredBrush;
	FTableRowStyle& SetEvenRowBackgroundHoveredBrush(const FSlateBrush& InBrush) { EvenRowBackgroundHoveredBrush = InBrush; return *this; }
	FSlateBrush EvenRowBackgroundBrush;
	FTableRowStyle& SetEvenRowBackgroundBrush(const FSlateBrush& InBrush) { EvenRowBackgroundBrush = InBrush; return *this; }
	FSlateBrush OddRowBackgroundHoveredBrush;
	FTableRowStyle& SetOddRowBackgroundHoveredBrush(const FSlateBrush& InBrush) { OddRowBackgroundHoveredBrush = InBrush; return *this; }
	FSlateBrush OddRowBackgroundBrush;
	FTableRowStyle& SetOddRowBackgroundBrush(const FSlateBrush& InBrush) { OddRowBackgroundBrush = InBrush; return *this; }
	FSlateColor TextColor;
	FTableRowStyle& SetTextColor(const FSlateColor& InColor) { TextColor = InColor; return *this; }
	FSlateColor SelectedTextColor;
	FTableRowStyle& SetSelectedTextColor(const FSlateColor& InColor) { SelectedTextColor = InColor; return *this; }
};

/** How a scroll box looks: the shadows at its ends. */
struct SLATECORE_API FScrollBoxStyle : public FSlateWidgetStyle
{
	FScrollBoxStyle();

	static const FName TypeName;
	virtual const FName GetTypeName() const override { return TypeName; }
	virtual void GetResources(TArray<const FSlateBrush*>& OutBrushes) const override;
	static const FScrollBoxStyle& GetDefault();

	FSlateBrush TopShadowBrush;
	FScrollBoxStyle& SetTopShadowBrush(const FSlateBrush& InBrush) { TopShadowBrush = InBrush; return *this; }
	FSlateBrush BottomShadowBrush;
	FScrollBoxStyle& SetBottomShadowBrush(const FSlateBrush& InBrush) { BottomShadowBrush = InBrush; return *this; }
	FSlateBrush LeftShadowBrush;
	FScrollBoxStyle& SetLeftShadowBrush(const FSlateBrush& InBrush) { LeftShadowBrush = InBrush; return *this; }
	FSlateBrush RightShadowBrush;
	FScrollBoxStyle& SetRightShadowBrush(const FSlateBrush& InBrush) { RightShadowBrush = InBrush; return *this; }
};

/** How the header row of a multi-column view looks. */
struct SLATECORE_API FHeaderRowStyle : public FSlateWidgetStyle
{
	FHeaderRowStyle();

	static const FName TypeName;
	virtual const FName GetTypeName() const override { return TypeName; }
	virtual void GetResources(TArray<const FSlateBrush*>& OutBrushes) const override;
	static const FHeaderRowStyle& GetDefault();

	FSlateBrush BackgroundBrush;
	FHeaderRowStyle& SetBackgroundBrush(const FSlateBrush& InBrush) { BackgroundBrush = InBrush; return *this; }
	FSlateColor ForegroundColor;
	FHeaderRowStyle& SetForegroundColor(const FSlateColor& InColor) { ForegroundColor = InColor; return *this; }
};

/** How a hyperlink looks. */
struct SLATECORE_API FHyperlinkStyle : public FSlateWidgetStyle
{
	FHyperlinkStyle();

	static const FName TypeName;
	virtual const FName GetTypeName() const override { return TypeName; }
	virtual void GetResources(TArray<const FSlateBrush*>& OutBrushes) const override;
	static const FHyperlinkStyle& GetDefault();

	FButtonStyle UnderlineStyle;
	FHyperlinkStyle& SetUnderlineStyle(const FButtonStyle& InStyle) { UnderlineStyle = InStyle; return *this; }
	FTextBlockStyle TextStyle;
	FHyperlinkStyle& SetTextStyle(const FTextBlockStyle& InStyle) { TextStyle = InStyle; return *this; }
	FMargin Padding;
	FHyperlinkStyle& SetPadding(const FMargin& InPadding) { Padding = InPadding; return *this; }
};

/** How a window looks. */
struct SLATECORE_API FWindowStyle : public FSlateWidgetStyle
{
	FWindowStyle();

	static const FName TypeName;
	virtual const FName GetTypeName() const override { return TypeName; }
	virtual void GetResources(TArray<const FSlateBrush*>& OutBrushes) const override;
	static const FWindowStyle& GetDefault();

	FTextBlockStyle TitleTextStyle;
	FWindowStyle& SetTitleTextStyle(const FTextBlockStyle& InStyle) { TitleTextStyle = InStyle; return *this; }
	FSlateBrush BackgroundBrush;
	FWindowStyle& SetBackgroundBrush(const FSlateBrush& InBrush) { BackgroundBrush = InBrush; return *this; }
	FSlateColor BackgroundColor;
	FWindowStyle& SetBackgroundColor(const FSlateColor& InColor) { BackgroundColor = InColor; return *this; }
	FSlateBrush OutlineBrush;
	FWindowStyle& SetOutlineBrush(const FSlateBrush& InBrush) { OutlineBrush = InBrush; return *this; }
};
