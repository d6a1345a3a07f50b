// FReply: a widget's answer to an input event (handled or not) plus requests such as moving keyboard focus.
#pragma once

#include "CoreTypes.h"
#include "InputCoreTypes.h"
#include "Templates/SharedPointer.h"
#include "Types/SlateEnums.h"

class SWidget;

class FReply
{
public:
	/** The event was handled; it goes no further. */
	static FReply Handled() { return FReply(true); }
	/** The event was not handled; it bubbles on to the parent. */
	static FReply Unhandled() { return FReply(false); }

	bool IsEventHandled() const { return bIsHandled; }

	/** Asks the application to give keyboard focus to the widget. */
	FReply& SetUserFocus(TSharedRef<SWidget> GiveMeFocus, EFocusCause ReasonFocusIsChanging = EFocusCause::SetDirectly, bool bInAllUsers = false)
	{
		FocusRecipient = GiveMeFocus;
		FocusChangeReason = ReasonFocusIsChanging;
		bReleaseUserFocus = false;
		return *this;
	}
	FReply& ClearUserFocus(bool bInAllUsers = false) { return ClearUserFocus(EFocusCause::SetDirectly, bInAllUsers); }
	FReply& ClearUserFocus(EFocusCause ReasonFocusIsChanging, bool bInAllUsers = false)
	{
		FocusRecipient.Reset();
		FocusChangeReason = ReasonFocusIsChanging;
		bReleaseUserFocus = true;
		return *this;
	}
	FReply& CaptureMouse(TSharedRef<SWidget> InMouseCaptor) { MouseCaptor = InMouseCaptor; bReleaseMouseCapture = false; return *this; }
	FReply& ReleaseMouseCapture() { MouseCaptor.Reset(); bReleaseMouseCapture = true; return *this; }
	FReply& DetectDrag(const TSharedRef<SWidget>& DetectDragInMe, FKey MouseButton) { return *this; }
	FReply& PreventThrottling() { return *this; }

	TSharedPtr<SWidget> GetUserFocusRecepient() const { return FocusRecipient; }
	EFocusCause GetFocusCause() const { return FocusChangeReason; }
	bool ShouldReleaseUserFocus() const { return bReleaseUserFocus; }
	TSharedPtr<SWidget> GetMouseCaptor() const { return MouseCaptor; }
	bool ShouldReleaseMouse() const { return bReleaseMouseCapture; }

private:
	explicit FReply(bool bIsHandledIn) : bIsHandled(bIsHandledIn) {}

	TSharedPtr<SWidget> FocusRecipient;
	TSharedPtr<SWidget> MouseCaptor;
	EFocusCause FocusChangeReason = EFocusCause::SetDirectly;
	bool bIsHandled;
	bool bReleaseUserFocus = false;
	bool bReleaseMouseCapture = false;
};
