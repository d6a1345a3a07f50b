// SComboButton: a button that opens a menu (MenuContent or OnGetMenuContent).
#pragma once

#include "CoreTypes.h"
#include "Framework/SlateDelegates.h"
#include "Styling/CoreStyle.h"
#include "Styling/SlateTypes.h"
#include "Widgets/DeclarativeSyntaxSupport.h"
#include "Widgets/Input/SButton.h"
#include "Widgets/Input/SMenuAnchor.h"

// Turns a menu anchor into a clickable button. The button's face comes from ButtonContent, and the
// menu from MenuContent or OnGetMenuContent, which the anchor resolves when it opens. SetIsOpen is
// overridden so that OnComboBoxOpened runs once the menu exists. The button is kept in Button so
// callers can reach it through GetButton. HasDownArrow reports the stored argument.
class SLATE_API SComboButton : public SMenuAnchor
{
public:
	// Defaults place the menu by MenuPlacement_ComboBox, fill horizontally, centre vertically, add
	// 4 by 2 content padding and tint the button an opaque white.
	SLATE_BEGIN_ARGS(SComboButton)
		: _ComboButtonStyle(&FCoreStyle::Get().GetWidgetStyle<FComboButtonStyle>("ComboButton"))
		, _ButtonStyle(nullptr)
		, _ButtonContent()
		, _MenuContent()
		, _IsFocusable(true)
		, _HasDownArrow(true)
		, _ContentPadding(FMargin(4.0f, 2.0f))
		, _ForegroundColor(FSlateColor::UseForeground())
		, _ButtonColorAndOpacity(FLinearColor(1.0f, 1.0f, 1.0f, 1.0f))
		, _MenuPlacement(MenuPlacement_ComboBox)
		, _HAlign(HAlign_Fill)
		, _VAlign(VAlign_Center)
		, _CollapseMenuOnParentFocus(false)
		{}
		// MenuContent and OnGetMenuContent are two sources for the same menu, and the anchor's
		// SetIsOpen picks between them when opening.
		SLATE_STYLE_ARGUMENT(FComboButtonStyle, ComboButtonStyle)
		SLATE_STYLE_ARGUMENT(FButtonStyle, ButtonStyle)
		SLATE_NAMED_SLOT(FArguments, ButtonContent)
		SLATE_NAMED_SLOT(FArguments, MenuContent)
		SLATE_EVENT(FOnGetContent, OnGetMenuContent)
		SLATE_EVENT(FOnIsOpenChanged, OnMenuOpenChanged)
		SLATE_EVENT(FOnComboBoxOpened, OnComboBoxOpened)
		SLATE_ARGUMENT(bool, IsFocusable)
		SLATE_ARGUMENT(bool, HasDownArrow)
		SLATE_ATTRIBUTE(FMargin, ContentPadding)
		SLATE_ATTRIBUTE(FSlateColor, ForegroundColor)
		SLATE_ATTRIBUTE(FSlateColor, ButtonColorAndOpacity)
		SLATE_ATTRIBUTE(EMenuPlacement, MenuPlacement)
		SLATE_ARGUMENT(EHorizontalAlignment, HAlign)
		SLATE_ARGUMENT(EVerticalAlignment, VAlign)
		SLATE_ARGUMENT(bool, CollapseMenuOnParentFocus)
	SLATE_END_ARGS()

	SComboButton();
	void Construct(const FArguments& InArgs);

	/** Opening runs OnComboBoxOpened after the menu exists. */
	virtual void SetIsOpen(bool InIsOpen, const bool bFocusMenu = true, const int32 FocusUserIndex = 0) override;

	UE_STANDIN_ONLY void SetButtonContent(TSharedRef<SWidget> InButtonContent);
	/** The button that opens and closes the menu. */
	UE_STANDIN_ONLY TSharedPtr<SButton> GetButton() const { return Button; }
	// Returns the HasDownArrow argument as stored.
	bool HasDownArrow() const { return bHasDownArrow; }
	void SetMenuContentWidgetToFocus(TWeakPtr<SWidget> InWidget) {}

protected:
	FReply OnButtonClicked();

	TSharedPtr<SButton> Button;
	FOnComboBoxOpened OnComboBoxOpened;
	// Defaults to true, matching the HasDownArrow argument's default.
	bool bHasDownArrow = true;
};
