// SCheckBox: a check box or toggle button whose state is either held or bound (IsChecked).
#pragma once

#include "CoreTypes.h"
#include "Framework/SlateDelegates.h"
#include "Styling/CoreStyle.h"
#include "Styling/SlateTypes.h"
#include "Widgets/DeclarativeSyntaxSupport.h"
#include "Widgets/SCompoundWidget.h"

// Holds the checked state in one TAttribute, IsCheckboxChecked, which is either a plain value or
// bound to an owner's getter. IsChecked, IsUnchecked and IsUndetermined each read it through
// GetCheckedState, so with a binding every answer is the owner's current value. Construct takes
// the declarative arguments, and SetIsChecked can later replace the value or the binding. The key
// and mouse overrides are where input reaches the widget. ClickMethod, bIsFocusable and bIsPressed
// are plain fields that their accessors return or set directly.
class SLATE_API SCheckBox : public SCompoundWidget
{
public:
	// By default the widget is an unchecked check box in the core style set's "Checkbox" style,
	// its content fills horizontally, it can take keyboard focus, and a click needs both a press
	// and a release.
	SLATE_BEGIN_ARGS(SCheckBox)
		: _Content()
		, _Style(&FCoreStyle::Get().GetWidgetStyle<FCheckBoxStyle>("Checkbox"))
		, _Type(ESlateCheckBoxType::CheckBox)
		, _IsChecked(ECheckBoxState::Unchecked)
		, _HAlign(HAlign_Fill)
		, _CheckBoxContentUsesAutoWidth(true)
		, _Padding()
		, _ClickMethod(EButtonClickMethod::DownAndUp)
		, _ForegroundColor()
		, _BorderBackgroundColor()
		, _IsFocusable(true)
		{}
		// Content is the default slot, so a widget placed in square brackets after SNew(SCheckBox)
		// lands here.
		SLATE_DEFAULT_SLOT(FArguments, Content)
		SLATE_STYLE_ARGUMENT(FCheckBoxStyle, Style)
		/** CheckBox or ToggleButton; the style's type when left as CheckBox. */
		SLATE_ARGUMENT(ESlateCheckBoxType::Type, Type)
		SLATE_EVENT(FOnCheckStateChanged, OnCheckStateChanged)
		SLATE_ATTRIBUTE(ECheckBoxState, IsChecked)
		SLATE_ARGUMENT(EHorizontalAlignment, HAlign)
		SLATE_ARGUMENT(bool, CheckBoxContentUsesAutoWidth)
		SLATE_ATTRIBUTE(FMargin, Padding)
		SLATE_ARGUMENT(EButtonClickMethod::Type, ClickMethod)
		SLATE_ATTRIBUTE(FSlateColor, ForegroundColor)
		SLATE_ATTRIBUTE(FSlateColor, BorderBackgroundColor)
		SLATE_ARGUMENT(bool, IsFocusable)
		SLATE_ARGUMENT(const FSlateBrush*, UncheckedImage)
		SLATE_ARGUMENT(const FSlateBrush*, CheckedImage)
		SLATE_ARGUMENT(const FSlateBrush*, UndeterminedImage)
	SLATE_END_ARGS()

	SCheckBox();
	void Construct(const FArguments& InArgs);

	// Only Checked gives true, so Undetermined counts as not checked and both IsChecked and
	// IsUnchecked return false for it.
	bool IsChecked() const { return GetCheckedState() == ECheckBoxState::Checked; }
	UE_STANDIN_ONLY bool IsUnchecked() const { return GetCheckedState() == ECheckBoxState::Unchecked; }
	UE_STANDIN_ONLY bool IsUndetermined() const { return GetCheckedState() == ECheckBoxState::Undetermined; }
	// Evaluates the attribute on every call, so a bound state runs the owner's getter each time
	// instead of returning a cached value.
	ECheckBoxState GetCheckedState() const { return IsCheckboxChecked.Get(); }
	// A plain assignment that replaces the value or the binding wholesale, so OnCheckStateChanged
	// is not run here.
	void SetIsChecked(TAttribute<ECheckBoxState> InIsChecked) { IsCheckboxChecked = MoveTemp(InIsChecked); }

	/**
	 * Toggles as a click does: Checked and Undetermined become Unchecked, Unchecked becomes Checked. A held state
	 * changes; a bound state is left to its owner. OnCheckStateChanged gets the new state either way.
	 */
	void ToggleCheckedState();

	// The compound widget has a single ChildSlot, so this replaces whatever content was there.
	void SetContent(const TSharedRef<SWidget>& InContent) { ChildSlot[InContent]; }
	const TSharedRef<SWidget>& GetContent() const { return ChildSlot.GetWidget(); }
	// A null style falls back to FCheckBoxStyle::GetDefault(), so Style is never null after this
	// call.
	void SetStyle(const FCheckBoxStyle* InStyle) { Style = InStyle ? InStyle : &FCheckBoxStyle::GetDefault(); }
	UE_STANDIN_ONLY const FCheckBoxStyle* GetStyle() const { return Style; }
	UE_STANDIN_ONLY ESlateCheckBoxType::Type GetCheckBoxType() const { return CheckBoxType; }
	UE_STANDIN_ONLY void SetOnCheckStateChanged(FOnCheckStateChanged InOnCheckStateChanged) { OnCheckStateChanged = MoveTemp(InOnCheckStateChanged); }
	void SetClickMethod(EButtonClickMethod::Type InClickMethod) { ClickMethod = InClickMethod; }
	bool IsPressed() const { return bIsPressed; }

	// Interactable exactly when enabled; the checked state plays no part.
	virtual bool IsInteractable() const override { return IsEnabled(); }
	// Focus follows the stored IsFocusable argument, which defaults to true.
	virtual bool SupportsKeyboardFocus() const override { return bIsFocusable; }
	virtual FReply OnKeyUp(const FGeometry& MyGeometry, const FKeyEvent& InKeyEvent) override;
	virtual FReply OnMouseButtonDown(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent) override;
	virtual FReply OnMouseButtonUp(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent) override;

protected:
	// The held value or binding that every state query above reads.
	TAttribute<ECheckBoxState> IsCheckboxChecked;
	FOnCheckStateChanged OnCheckStateChanged;
	const FCheckBoxStyle* Style = nullptr;
	ESlateCheckBoxType::Type CheckBoxType = ESlateCheckBoxType::CheckBox;
	EButtonClickMethod::Type ClickMethod = EButtonClickMethod::DownAndUp;
	bool bIsFocusable = true;
	bool bIsPressed = false;
};
