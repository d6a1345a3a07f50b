// Editor notifications ("toasts"): FNotificationInfo describes one, SNotificationItem is one being shown.
#pragma once

#include "CoreTypes.h"
#include "Containers/Array.h"
#include "Delegates/Delegate.h"
#include "Internationalization/Internationalization.h"
#include "Styling/SlateBrush.h"
#include "Styling/SlateTypes.h"
#include "Types/SlateStructs.h"
#include "Widgets/DeclarativeSyntaxSupport.h"
#include "Widgets/SCompoundWidget.h"

class SWindow;

/** A notification shown in the notification list. */
class SLATE_API SNotificationItem : public SCompoundWidget
{
public:
	enum ECompletionState
	{
		CS_None,
		CS_Pending,
		CS_Success,
		CS_Fail,
	};

	virtual ~SNotificationItem() override = default;

	virtual void SetText(const TAttribute<FText>& InText) = 0;
	virtual void SetSubText(const TAttribute<FText>& InSubText) = 0;
	virtual void SetHyperlink(const FSimpleDelegate& InHyperlink, const TAttribute<FText>& InHyperlinkText = TAttribute<FText>()) = 0;
	virtual void SetExpireDuration(float ExpireDuration) = 0;
	virtual void SetFadeInDuration(float FadeInDuration) = 0;
	virtual void SetFadeOutDuration(float FadeOutDuration) = 0;
	virtual ECompletionState GetCompletionState() const = 0;
	/** Changes the state (pending shows a throbber, success and fail their icons); headless, the change is logged. */
	virtual void SetCompletionState(ECompletionState State) = 0;
	/** Starts fading out once the expire duration has passed. */
	virtual void ExpireAndFadeout() = 0;
	/** Starts fading out now. */
	virtual void Fadeout() = 0;
	virtual void Pulse(const FLinearColor& GlowColor) = 0;

	// What the notification shows now (stand-in readers for tests).

	UE_STANDIN_ONLY virtual FText GetText() const = 0;
	UE_STANDIN_ONLY virtual FText GetSubText() const = 0;
	/** The notification's own image (FNotificationInfo::Image). */
	UE_STANDIN_ONLY virtual const FSlateBrush* GetImage() const = 0;
	/** The success or fail icon shown in those states (with bUseSuccessFailIcons); null otherwise. */
	UE_STANDIN_ONLY virtual const FSlateBrush* GetCompletionStateImage() const = 0;
	UE_STANDIN_ONLY virtual FText GetHyperlinkText() const = 0;
	UE_STANDIN_ONLY virtual bool HasHyperlink() const = 0;
	UE_STANDIN_ONLY virtual float GetExpireDuration() const = 0;
	UE_STANDIN_ONLY virtual float GetFadeInDuration() const = 0;
	UE_STANDIN_ONLY virtual float GetFadeOutDuration() const = 0;
	UE_STANDIN_ONLY virtual bool IsFireAndForget() const = 0;
	UE_STANDIN_ONLY virtual bool UsesThrobber() const = 0;
	UE_STANDIN_ONLY virtual bool UsesSuccessFailIcons() const = 0;
	UE_STANDIN_ONLY virtual bool UsesLargeFont() const = 0;
	/** True once the notification has faded out and left the list. */
	UE_STANDIN_ONLY virtual bool IsExpired() const = 0;
	/** True while fading out (or waiting to, after ExpireAndFadeout). */
	UE_STANDIN_ONLY virtual bool IsFadingOut() const = 0;
	/** The texts of the buttons visible in the current completion state. */
	UE_STANDIN_ONLY virtual TArray<FText> GetVisibleButtonTexts() const = 0;
};

/** A button shown on a notification in some completion states. */
struct SLATE_API FNotificationButtonInfo
{
	FNotificationButtonInfo(const FText& InText, const FText& InToolTip, FSimpleDelegate InCallback,
		SNotificationItem::ECompletionState VisibleInState = SNotificationItem::CS_Pending);

	/** Whether the button is shown in the given state. */
	UE_STANDIN_ONLY bool IsVisibleInState(SNotificationItem::ECompletionState State) const;

	FText Text;
	FText ToolTip;
	FSimpleDelegate Callback;
	EVisibility VisibilityOnNone;
	EVisibility VisibilityOnPending;
	EVisibility VisibilityOnSuccess;
	EVisibility VisibilityOnFail;
};

/** Custom notification content. */
class INotificationWidget
{
public:
	virtual ~INotificationWidget() = default;
	virtual void OnSetCompletionState(SNotificationItem::ECompletionState State) = 0;
	virtual TSharedRef<SWidget> AsWidget() = 0;
	virtual bool UseNotificationBackground() const { return true; }
};

/** Everything a notification shows and how long it stays. */
struct SLATE_API FNotificationInfo
{
	FNotificationInfo(const FText& InText);
	FNotificationInfo(TSharedPtr<INotificationWidget> InContentWidget);

	/** Custom content replacing the text, image and buttons. */
	TSharedPtr<INotificationWidget> ContentWidget;
	TAttribute<FText> Text;
	TAttribute<FText> SubText;
	TArray<FNotificationButtonInfo> ButtonDetails;
	/** The icon shown next to the text. */
	const FSlateBrush* Image;
	/** Seconds to fade in. */
	float FadeInDuration;
	/** Seconds to fade out. */
	float FadeOutDuration;
	/** Seconds shown before fading out (fire-and-forget notifications start this when added). */
	float ExpireDuration;
	FOptionalSize WidthOverride;
	/** Show a throbber while pending. */
	bool bUseThrobber;
	/** Show success and fail icons in those states. */
	bool bUseSuccessFailIcons;
	bool bUseLargeFont;
	/** Expire on its own; otherwise it stays until ExpireAndFadeout or Fadeout. */
	bool bFireAndForget;
	TAttribute<ECheckBoxState> CheckBoxState;
	FOnCheckStateChanged CheckBoxStateChanged;
	TAttribute<FText> CheckBoxText;
	/** Runs when the hyperlink is clicked; the hyperlink shows only when bound. */
	FSimpleDelegate Hyperlink;
	TAttribute<FText> HyperlinkText;
	TSharedPtr<SWindow> ForWindow;
	bool bAllowThrottleWhenFrameRateIsLow;
};

/** The list of notifications shown in a corner of a window. */
class SLATE_API SNotificationList : public SCompoundWidget
{
public:
	SLATE_BEGIN_ARGS(SNotificationList) {}
	SLATE_END_ARGS()

	SNotificationList();
	void Construct(const FArguments& InArgs);

	/** Makes and shows a notification. */
	TSharedRef<SNotificationItem> AddNotification(const FNotificationInfo& Info);
	/** The notifications shown now (not yet faded out). */
	UE_STANDIN_ONLY TArray<TSharedRef<SNotificationItem>> GetNotifications() const;
	/** Advances fading by DeltaTime seconds and drops notifications that have faded out. */
	UE_STANDIN_ONLY void AdvanceTime(float DeltaTime);

private:
	TSharedPtr<class SVerticalBox> MessageItemBoxPtr;
	TArray<TSharedRef<SNotificationItem>> Items;
};
