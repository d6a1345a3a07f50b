// STextBlock: shows a (possibly bound) text with a font and color taken from its style unless overridden.
#pragma once

#include "CoreTypes.h"
#include "Framework/Text/TextLayout.h"
#include "Styling/CoreStyle.h"
#include "Styling/SlateTypes.h"
#include "Types/WidgetMouseEventsDelegate.h"
#include "Widgets/DeclarativeSyntaxSupport.h"
#include "Widgets/SLeafWidget.h"

class SLATE_API STextBlock : public SLeafWidget
{
public:
	SLATE_BEGIN_ARGS(STextBlock)
		: _Text()
		, _TextStyle(&FCoreStyle::Get().GetWidgetStyle<FTextBlockStyle>("NormalText"))
		, _Font()
		, _ColorAndOpacity()
		, _ShadowOffset()
		, _ShadowColorAndOpacity()
		, _HighlightColor()
		, _HighlightText()
		, _WrapTextAt(0.0f)
		, _AutoWrapText(false)
		, _WrappingPolicy(ETextWrappingPolicy::DefaultWrapping)
		, _TransformPolicy(ETextTransformPolicy::None)
		, _Margin()
		, _LineHeightPercentage(1.0f)
		, _Justification(ETextJustify::Left)
		, _MinDesiredWidth(0.0f)
		, _SimpleTextMode(false)
		{}
		/** The text shown. */
		SLATE_ATTRIBUTE(FText, Text)
		SLATE_STYLE_ARGUMENT(FTextBlockStyle, TextStyle)
		/** Overrides the style's font. */
		SLATE_ATTRIBUTE(FSlateFontInfo, Font)
		/** Overrides the style's color. */
		SLATE_ATTRIBUTE(FSlateColor, ColorAndOpacity)
		SLATE_ATTRIBUTE(FVector2D, ShadowOffset)
		SLATE_ATTRIBUTE(FLinearColor, ShadowColorAndOpacity)
		SLATE_ATTRIBUTE(FSlateColor, HighlightColor)
		SLATE_ATTRIBUTE(FText, HighlightText)
		SLATE_ATTRIBUTE(float, WrapTextAt)
		SLATE_ATTRIBUTE(bool, AutoWrapText)
		SLATE_ATTRIBUTE(ETextWrappingPolicy, WrappingPolicy)
		SLATE_ATTRIBUTE(ETextTransformPolicy, TransformPolicy)
		SLATE_ATTRIBUTE(FMargin, Margin)
		SLATE_ATTRIBUTE(float, LineHeightPercentage)
		SLATE_ATTRIBUTE(ETextJustify::Type, Justification)
		SLATE_ATTRIBUTE(float, MinDesiredWidth)
		SLATE_ARGUMENT(bool, SimpleTextMode)
		SLATE_EVENT(FPointerEventHandler, OnDoubleClicked)
	SLATE_END_ARGS()

	STextBlock();
	void Construct(const FArguments& InArgs);

	/** The text shown now (a bound text is read again). */
	const FText& GetText() const { return BoundText.Get(FText::GetEmpty()); }
	void SetText(TAttribute<FText> InText) { BoundText = MoveTemp(InText); }
	void SetHighlightText(TAttribute<FText> InText) { HighlightText = MoveTemp(InText); }
	void SetFont(const TAttribute<FSlateFontInfo>& InFont) { Font = InFont; }
	void SetColorAndOpacity(const TAttribute<FSlateColor>& InColorAndOpacity) { ColorAndOpacity = InColorAndOpacity; }
	void SetTextStyle(const FTextBlockStyle* InTextStyle) { TextStyle = InTextStyle ? *InTextStyle : FTextBlockStyle::GetDefault(); }
	void SetShadowOffset(const TAttribute<FVector2D>& InShadowOffset) { ShadowOffset = InShadowOffset; }
	void SetShadowColorAndOpacity(const TAttribute<FLinearColor>& InShadowColorAndOpacity) { ShadowColorAndOpacity = InShadowColorAndOpacity; }
	void SetMinDesiredWidth(const TAttribute<float>& InMinDesiredWidth) { MinDesiredWidth = InMinDesiredWidth; }
	void SetWrapTextAt(const TAttribute<float>& InWrapTextAt) { WrapTextAt = InWrapTextAt; }
	void SetAutoWrapText(const TAttribute<bool>& InAutoWrapText) { AutoWrapText = InAutoWrapText; }
	void SetWrappingPolicy(const TAttribute<ETextWrappingPolicy>& InWrappingPolicy) { WrappingPolicy = InWrappingPolicy; }
	void SetTransformPolicy(const TAttribute<ETextTransformPolicy>& InTransformPolicy) { TransformPolicy = InTransformPolicy; }
	void SetLineHeightPercentage(const TAttribute<float>& InLineHeightPercentage) { LineHeightPercentage = InLineHeightPercentage; }
	void SetMargin(const TAttribute<FMargin>& InMargin) { Margin = InMargin; }
	void SetJustification(const TAttribute<ETextJustify::Type>& InJustification) { Justification = InJustification; }

	/** The font in effect: the override if any, else the style's. */
	FSlateFontInfo GetFont() const { return Font.IsSet() ? Font.Get() : TextStyle.Font; }
	/** The color in effect: the override if any, else the style's. */
	FSlateColor GetColorAndOpacity() const { return ColorAndOpacity.IsSet() ? ColorAndOpacity.Get() : TextStyle.ColorAndOpacity; }
	UE_STANDIN_ONLY ETextJustify::Type GetJustification() const { return Justification.Get(); }
	UE_STANDIN_ONLY bool GetAutoWrapText() const { return AutoWrapText.Get(); }
	UE_STANDIN_ONLY float GetWrapTextAt() const { return WrapTextAt.Get(); }
	FMargin GetMargin() const { return Margin.Get(); }
	UE_STANDIN_ONLY const FTextBlockStyle& GetTextStyle() const { return TextStyle; }

	virtual FReply OnMouseButtonDoubleClick(const FGeometry& InMyGeometry, const FPointerEvent& InMouseEvent) override;
	virtual int32 OnPaint(const FPaintArgs& Args, const FGeometry& AllottedGeometry, const FSlateRect& MyCullingRect,
		FSlateWindowElementList& OutDrawElements, int32 LayerId, const FWidgetStyle& InWidgetStyle, bool bParentEnabled) const override
	{
		return LayerId;
	}
	virtual FVector2D ComputeDesiredSize(float LayoutScaleMultiplier) const override;

private:
	TAttribute<FText> BoundText;
	FTextBlockStyle TextStyle;
	TAttribute<FSlateFontInfo> Font;
	TAttribute<FSlateColor> ColorAndOpacity;
	TAttribute<FVector2D> ShadowOffset;
	TAttribute<FLinearColor> ShadowColorAndOpacity;
	TAttribute<FSlateColor> HighlightColor;
	TAttribute<FText> HighlightText;
	TAttribute<float> WrapTextAt;
	TAttribute<bool> AutoWrapText;
	TAttribute<ETextWrappingPolicy> WrappingPolicy;
	TAttribute<ETextTransformPolicy> TransformPolicy;
	TAttribute<FMargin> Margin;
	TAttribute<float> LineHeightPercentage;
	TAttribute<ETextJustify::Type> Justification;
	TAttribute<float> MinDesiredWidth;
	FPointerEventHandler OnDoubleClicked;
};
