// SButton: a clickable border around content or a text label; SimulateClick presses it as a user would.
#pragma once

#include "CoreTypes.h"
#include "Framework/SlateDelegates.h"
#include "Styling/CoreStyle.h"
#include "Styling/SlateTypes.h"
#include "Widgets/DeclarativeSyntaxSupport.h"
#include "Widgets/Layout/SBorder.h"

class SLATE_API SButton : public SBorder
{
public:
	SLATE_BEGIN_ARGS(SButton)
		: _Content()
		, _ButtonStyle(&FCoreStyle::Get().GetWidgetStyle<FButtonStyle>("Button"))
		, _TextStyle(&FCoreStyle::Get().GetWidgetStyle<FTextBlockStyle>("NormalText"))
		, _HAlign(HAlign_Fill)
		, _VAlign(VAlign_Fill)
		, _ContentPadding(FMargin(4.0f, 2.0f))
		, _Text()
		, _ClickMethod(EButtonClickMethod::DownAndUp)
		, _TouchMethod(EButtonTouchMethod::DownAndUp)
		, _PressMethod(EButtonPressMethod::DownAndUp)
		, _DesiredSizeScale(FVector2D(1.0, 1.0))
		, _ContentScale(FVector2D(1.0, 1.0))
		, _ButtonColorAndOpacity(FLinearColor(1.0f, 1.0f, 1.0f, 1.0f))
		, _ForegroundColor(FSlateColor::UseForeground())
		, _IsFocusable(true)
		{}
		SLATE_DEFAULT_SLOT(FArguments, Content)
		SLATE_STYLE_ARGUMENT(FButtonStyle, ButtonStyle)
		SLATE_STYLE_ARGUMENT(FTextBlockStyle, TextStyle)
		SLATE_ARGUMENT(EHorizontalAlignment, HAlign)
		SLATE_ARGUMENT(EVerticalAlignment, VAlign)
		SLATE_ATTRIBUTE(FMargin, ContentPadding)
		/** A label shown when no content is given. */
		SLATE_ATTRIBUTE(FText, Text)
		SLATE_EVENT(FOnClicked, OnClicked)
		SLATE_EVENT(FSimpleDelegate, OnPressed)
		SLATE_EVENT(FSimpleDelegate, OnReleased)
		SLATE_EVENT(FSimpleDelegate, OnHovered)
		SLATE_EVENT(FSimpleDelegate, OnUnhovered)
		SLATE_ARGUMENT(EButtonClickMethod::Type, ClickMethod)
		SLATE_ARGUMENT(EButtonTouchMethod::Type, TouchMethod)
		SLATE_ARGUMENT(EButtonPressMethod::Type, PressMethod)
		SLATE_ATTRIBUTE(FVector2D, DesiredSizeScale)
		SLATE_ATTRIBUTE(FVector2D, ContentScale)
		SLATE_ATTRIBUTE(FSlateColor, ButtonColorAndOpacity)
		SLATE_ATTRIBUTE(FSlateColor, ForegroundColor)
		SLATE_ARGUMENT(bool, IsFocusable)
	SLATE_END_ARGS()

	SButton();
	void Construct(const FArguments& InArgs);

	/**
	 * Presses and releases the button as a user would: OnPressed, OnClicked, OnReleased. Nothing happens while the
	 * button or a widget above it is disabled, collapsed or hidden, since a user could not press it.
	 */
	void SimulateClick();

	bool IsPressed() const { return bIsPressed; }
	void SetContentPadding(TAttribute<FMargin> InContentPadding) { ContentPadding = InContentPadding; ChildSlot.SetPadding(MoveTemp(InContentPadding)); }
	UE_STANDIN_ONLY FMargin GetContentPadding() const { return ContentPadding.Get(); }
	void SetOnClicked(FOnClicked InOnClicked) { OnClicked = MoveTemp(InOnClicked); }
	void SetOnHovered(FSimpleDelegate InOnHovered) { OnHovered = MoveTemp(InOnHovered); }
	void SetOnUnhovered(FSimpleDelegate InOnUnhovered) { OnUnhovered = MoveTemp(InOnUnhovered); }
	void SetButtonStyle(const FButtonStyle* InButtonStyle) { Style = InButtonStyle ? InButtonStyle : &FButtonStyle::GetDefault(); }
	UE_STANDIN_ONLY const FButtonStyle* GetButtonStyle() const { return Style; }
	void SetClickMethod(EButtonClickMethod::Type InClickMethod) { ClickMethod = InClickMethod; }
	void SetTouchMethod(EButtonTouchMethod::Type InTouchMethod) {}
	void SetPressMethod(EButtonPressMethod::Type InPressMethod) {}

	virtual bool IsInteractable() const override { return IsEnabled(); }
	virtual bool SupportsKeyboardFocus() const override { return bIsFocusable; }
	virtual FReply OnKeyDown(const FGeometry& MyGeometry, const FKeyEvent& InKeyEvent) override;
	virtual FReply OnKeyUp(const FGeometry& MyGeometry, const FKeyEvent& InKeyEvent) override;
	virtual FReply OnMouseButtonDown(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent) override;
	virtual FReply OnMouseButtonUp(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent) override;
	virtual void OnMouseEnter(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent) override;
	virtual void OnMouseLeave(const FPointerEvent& MouseEvent) override;

protected:
	void Press();
	void Release();
	FReply ExecuteOnClick();

	FOnClicked OnClicked;
	FSimpleDelegate OnPressed;
	FSimpleDelegate OnReleased;
	FSimpleDelegate OnHovered;
	FSimpleDelegate OnUnhovered;
	const FButtonStyle* Style = nullptr;
	TAttribute<FMargin> ContentPadding;
	EButtonClickMethod::Type ClickMethod = EButtonClickMethod::DownAndUp;
	bool bIsFocusable = true;
	bool bIsPressed = false;
	bool bIsHovered = false;
};
