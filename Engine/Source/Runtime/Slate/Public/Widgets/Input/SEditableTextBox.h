// SEditableTextBox: a one-line text field. Headless typing goes through SimulateTyping/SimulateCommit.
#pragma once

#include "CoreTypes.h"
#include "Framework/SlateDelegates.h"
#include "Framework/Text/TextLayout.h"
#include "Styling/CoreStyle.h"
#include "Styling/SlateTypes.h"
#include "Widgets/DeclarativeSyntaxSupport.h"
#include "Widgets/Layout/SBorder.h"

// Provides a bordered one-line text field with two sources of text: the Text attribute kept in
// BoundText, and the text being typed. GetText prefers what is being typed. Typed text passes
// OnVerifyTextChanged, which can refuse it and leave a message in ErrorText, and then
// OnTextChanged. Committing runs OnTextCommitted. Hint, font, justification, read-only, password
// and width settings are all attributes, so each can be a fixed value or a binding that is
// evaluated whenever it is read.
class SLATE_API SEditableTextBox : public SBorder
{
public:
	// By default the box uses the core "NormalEditableTextBox" style, is editable, is not a
	// password field, is left-justified, has no minimum width and drops keyboard focus after a
	// commit.
	SLATE_BEGIN_ARGS(SEditableTextBox)
		: _Style(&FCoreStyle::Get().GetWidgetStyle<FEditableTextBoxStyle>("NormalEditableTextBox"))
		, _Text()
		, _HintText()
		, _SearchText()
		, _Font()
		, _ForegroundColor()
		, _ReadOnlyForegroundColor()
		, _FocusedForegroundColor()
		, _IsReadOnly(false)
		, _IsPassword(false)
		, _IsCaretMovedWhenGainFocus(true)
		, _SelectAllTextWhenFocused(false)
		, _RevertTextOnEscape(false)
		, _ClearKeyboardFocusOnCommit(true)
		, _Justification(ETextJustify::Left)
		, _AllowContextMenu(true)
		, _MinDesiredWidth(0.0f)
		, _SelectAllTextOnCommit(false)
		, _SelectWordOnMouseDoubleClick(true)
		, _BackgroundColor()
		, _Padding()
		{}
		SLATE_STYLE_ARGUMENT(FEditableTextBoxStyle, Style)
		SLATE_ATTRIBUTE(FText, Text)
		/** Shown greyed while the box is empty. */
		SLATE_ATTRIBUTE(FText, HintText)
		SLATE_ATTRIBUTE(FText, SearchText)
		SLATE_ATTRIBUTE(FSlateFontInfo, Font)
		SLATE_ATTRIBUTE(FSlateColor, ForegroundColor)
		SLATE_ATTRIBUTE(FSlateColor, ReadOnlyForegroundColor)
		SLATE_ATTRIBUTE(FSlateColor, FocusedForegroundColor)
		SLATE_ATTRIBUTE(bool, IsReadOnly)
		SLATE_ATTRIBUTE(bool, IsPassword)
		SLATE_ATTRIBUTE(bool, IsCaretMovedWhenGainFocus)
		SLATE_ATTRIBUTE(bool, SelectAllTextWhenFocused)
		SLATE_ATTRIBUTE(bool, RevertTextOnEscape)
		SLATE_ATTRIBUTE(bool, ClearKeyboardFocusOnCommit)
		SLATE_ATTRIBUTE(ETextJustify::Type, Justification)
		SLATE_ATTRIBUTE(bool, AllowContextMenu)
		SLATE_ATTRIBUTE(float, MinDesiredWidth)
		SLATE_ATTRIBUTE(bool, SelectAllTextOnCommit)
		SLATE_ATTRIBUTE(bool, SelectWordOnMouseDoubleClick)
		SLATE_ATTRIBUTE(FSlateColor, BackgroundColor)
		SLATE_ATTRIBUTE(FMargin, Padding)
		SLATE_EVENT(FOnTextChanged, OnTextChanged)
		SLATE_EVENT(FOnTextCommitted, OnTextCommitted)
		SLATE_EVENT(FOnVerifyTextChanged, OnVerifyTextChanged)
		SLATE_EVENT(FOnKeyDown, OnKeyDownHandler)
	SLATE_END_ARGS()

	SEditableTextBox();
	void Construct(const FArguments& InArgs);

	/** The text shown: what the user is typing, else the Text attribute. */
	FText GetText() const;
	/** Replaces the text (and the binding); OnTextChanged runs when the shown text changes. */
	void SetText(const TAttribute<FText>& InNewText);
	// An unset hint attribute yields an empty text instead of failing.
	FText GetHintText() const { return HintText.Get(FText::GetEmpty()); }
	void SetHintText(const TAttribute<FText>& InHintText) { HintText = InHintText; }
	void SetSearchText(const TAttribute<FText>& InSearchText) { SearchText = InSearchText; }
	// Evaluated on every call, so a bound read-only flag can change without any call to
	// SetIsReadOnly.
	bool IsReadOnly() const { return bIsReadOnly.Get(); }
	void SetIsReadOnly(TAttribute<bool> InIsReadOnly) { bIsReadOnly = MoveTemp(InIsReadOnly); }
	bool IsPassword() const { return bIsPassword.Get(); }
	void SetIsPassword(TAttribute<bool> InIsPassword) { bIsPassword = MoveTemp(InIsPassword); }
	void SetFont(const TAttribute<FSlateFontInfo>& InFont) { Font = InFont; }
	// Forwarded to the widget's foreground colour, which the inner content inherits.
	void SetTextBoxForegroundColor(const TAttribute<FSlateColor>& InForegroundColor) { SetForegroundColor(InForegroundColor); }
	// Sets the border's background tint, the same state that SBorder::SetBorderBackgroundColor
	// changes.
	void SetTextBoxBackgroundColor(const TAttribute<FSlateColor>& InBackgroundColor) { SetBorderBackgroundColor(InBackgroundColor); }
	void SetMinimumDesiredWidth(const TAttribute<float>& InMinimumDesiredWidth) { MinDesiredWidth = InMinimumDesiredWidth; }
	void SetJustification(const TAttribute<ETextJustify::Type>& InJustification) { Justification = InJustification; }
	void SetRevertTextOnEscape(const TAttribute<bool>& InRevertTextOnEscape) { RevertTextOnEscape = InRevertTextOnEscape; }
	void SetClearKeyboardFocusOnCommit(const TAttribute<bool>& InClearKeyboardFocusOnCommit) { ClearKeyboardFocusOnCommit = InClearKeyboardFocusOnCommit; }
	void SetSelectAllTextWhenFocused(const TAttribute<bool>& InSelectAllTextWhenFocused) {}
	void SetSelectAllTextOnCommit(const TAttribute<bool>& InSelectAllTextOnCommit) {}
	void SetAllowContextMenu(const TAttribute<bool>& InAllowContextMenu) {}
	void SelectAllText() {}
	void ClearSelection() {}

	/** Shows an error next to the text (an empty text clears it). */
	void SetError(const FText& InError) { ErrorText = InError; }
	// Converted with FText::FromString, so the message is shown as given and is not localized.
	void SetError(const FString& InError) { ErrorText = FText::FromString(InError); }
	// Any text of non-zero length counts as an error, even one made only of spaces.
	bool HasError() const { return !ErrorText.IsEmpty(); }
	UE_STANDIN_ONLY FText GetError() const { return ErrorText; }

	/**
	 * Types NewText into the box as a user would (the whole content is replaced): OnVerifyTextChanged may refuse it
	 * (its error is then shown and false returned), otherwise OnTextChanged runs. Read-only boxes refuse typing.
	 */
	UE_STANDIN_ONLY bool SimulateTyping(const FText& NewText);
	/** Commits what was typed as a user would (Enter, or moving focus away): OnTextCommitted runs. */
	UE_STANDIN_ONLY void SimulateCommit(ETextCommit::Type CommitType = ETextCommit::OnEnter);
	/** SimulateTyping then, if accepted, SimulateCommit. */
	UE_STANDIN_ONLY bool SimulateTextEntry(const FText& NewText, ETextCommit::Type CommitType = ETextCommit::OnEnter);

	// Interactable whenever it is enabled, even while read-only.
	virtual bool IsInteractable() const override { return IsEnabled(); }
	// Always returns true, so a read-only box can still take keyboard focus.
	virtual bool SupportsKeyboardFocus() const override { return true; }
	virtual FReply OnKeyDown(const FGeometry& MyGeometry, const FKeyEvent& InKeyEvent) override;
	virtual void OnFocusLost(const FFocusEvent& InFocusEvent) override;

protected:
	const FEditableTextBoxStyle* Style = nullptr;
	// Holds the Text argument or the last SetText value; if it is a binding, it is read whenever
	// no typing is shown.
	TAttribute<FText> BoundText;
	TAttribute<FText> HintText;
	TAttribute<FText> SearchText;
	TAttribute<FSlateFontInfo> Font;
	TAttribute<bool> bIsReadOnly;
	TAttribute<bool> bIsPassword;
	TAttribute<bool> RevertTextOnEscape;
	TAttribute<bool> ClearKeyboardFocusOnCommit;
	TAttribute<ETextJustify::Type> Justification;
	TAttribute<float> MinDesiredWidth;
	FOnTextChanged OnTextChanged;
	FOnTextCommitted OnTextCommitted;
	FOnVerifyTextChanged OnVerifyTextChanged;
	FOnKeyDown OnKeyDownHandler;
	FText EditedText;
	FText TextBeforeEditing;
	UE_STANDIN_ONLY bool bIsEditing = false;
	// Empty means there is no error; SetError fills it and HasError tests it.
	FText ErrorText;
};
