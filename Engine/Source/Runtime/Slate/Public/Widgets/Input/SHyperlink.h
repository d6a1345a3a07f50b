// SHyperlink: a button that looks like a link and runs OnNavigate when clicked.
#pragma once

#include "CoreTypes.h"
#include "Styling/CoreStyle.h"
#include "Styling/SlateTypes.h"
#include "Widgets/DeclarativeSyntaxSupport.h"
#include "Widgets/Input/SButton.h"

// Shows a button styled as a link and keeps its Text attribute in LinkText and its OnNavigate
// delegate for Navigate. Clicking the link runs OnNavigate. If no text was set, GetLinkText falls
// back to an empty text instead of failing, and the HighlightText argument is declared alongside
// the text for callers to pass.
class SLATE_API SHyperlink : public SButton
{
public:
	SLATE_BEGIN_ARGS(SHyperlink)
		: _Text()
		, _Style(&FCoreStyle::Get().GetWidgetStyle<FHyperlinkStyle>("Hyperlink"))
		, _TextStyle(nullptr)
		, _Padding()
		{}
		SLATE_ATTRIBUTE(FText, Text)
		SLATE_STYLE_ARGUMENT(FHyperlinkStyle, Style)
		SLATE_STYLE_ARGUMENT(FTextBlockStyle, TextStyle)
		SLATE_ATTRIBUTE(FMargin, Padding)
		SLATE_EVENT(FSimpleDelegate, OnNavigate)
		SLATE_ATTRIBUTE(FText, HighlightText)
	SLATE_END_ARGS()

	SHyperlink();
	void Construct(const FArguments& InArgs);

	/** The link's text. */
	UE_STANDIN_ONLY FText GetLinkText() const { return LinkText.Get(FText::GetEmpty()); }

protected:
	UE_STANDIN_ONLY FReply Navigate();

	FSimpleDelegate OnNavigate;
	TAttribute<FText> LinkText;
};
