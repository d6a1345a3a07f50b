// Notifications: the notification item widget, the list, and the manager that records and logs them.
#include "Framework/Notifications/NotificationManager.h"

#include "CoreGlobals.h"
#include "SlateGlobals.h"
#include "Styling/AppStyle.h"
#include "Widgets/Notifications/SNotificationList.h"
#include "Styling/CoreStyle.h"
#include "Widgets/Images/SImage.h"
#include "Widgets/Input/SButton.h"
#include "Widgets/Input/SCheckBox.h"
#include "Widgets/Layout/SBorder.h"
#include "Widgets/SBoxPanel.h"
#include "Widgets/SWindow.h"
#include "Widgets/Text/STextBlock.h"

namespace
{
	const TCHAR* CompletionStateName(SNotificationItem::ECompletionState State)
	{
		switch (State)
		{
		case SNotificationItem::CS_Pending: return TEXT("Pending");
		case SNotificationItem::CS_Success: return TEXT("Success");
		case SNotificationItem::CS_Fail: return TEXT("Fail");
		default: return TEXT("None");
		}
	}

	/** The notification widget: image, text, sub-text, hyperlink, buttons and check box, with its fade timeline. */
	class SNotificationItemImpl : public SNotificationItem
	{
	public:
		SLATE_BEGIN_ARGS(SNotificationItemImpl) {}
		SLATE_END_ARGS()

		void Construct(const FArguments& InArgs, const FNotificationInfo& InInfo)
		{
			Info = InInfo;
			BuildContent();
		}

		virtual void SetText(const TAttribute<FText>& InText) override { Info.Text = InText; }
		virtual void SetSubText(const TAttribute<FText>& InSubText) override { Info.SubText = InSubText; }
		virtual void SetHyperlink(const FSimpleDelegate& InHyperlink, const TAttribute<FText>& InHyperlinkText) override
		{
			Info.Hyperlink = InHyperlink;
			if (InHyperlinkText.IsSet())
			{
				Info.HyperlinkText = InHyperlinkText;
			}
			BuildContent();
		}
		virtual void SetExpireDuration(float ExpireDuration) override { Info.ExpireDuration = ExpireDuration; }
		virtual void SetFadeInDuration(float FadeInDuration) override { Info.FadeInDuration = FadeInDuration; }
		virtual void SetFadeOutDuration(float FadeOutDuration) override { Info.FadeOutDuration = FadeOutDuration; }
		virtual ECompletionState GetCompletionState() const override { return CompletionState; }

		virtual void SetCompletionState(ECompletionState State) override
		{
			if (State == CompletionState)
			{
				return;
			}
			CompletionState = State;
			if (Info.ContentWidget.IsValid())
			{
				Info.ContentWidget->OnSetCompletionState(State);
			}
			UpdateButtonVisibility();
		}

		virtual void ExpireAndFadeout() override
		{
			if (!bFadeScheduled)
			{
				bFadeScheduled = true;
				FadeOutStartTime = Now + Info.ExpireDuration;
			}
		}

		virtual void Fadeout() override
		{
			bFadeScheduled = true;
			FadeOutStartTime = Now;
		}

		virtual void Pulse(const FLinearColor& GlowColor) override {}

		virtual FText GetText() const override { return Info.Text.Get(FText::GetEmpty()); }
		virtual FText GetSubText() const override { return Info.SubText.Get(FText::GetEmpty()); }
		virtual const FSlateBrush* GetImage() const override { return Info.Image; }
		virtual const FSlateBrush* GetCompletionStateImage() const override
		{
			if (Info.bUseSuccessFailIcons && CompletionState == CS_Success)
			{
				return FAppStyle::GetBrush("NotificationList.SuccessImage");
			}
			if (Info.bUseSuccessFailIcons && CompletionState == CS_Fail)
			{
				return FAppStyle::GetBrush("NotificationList.FailImage");
			}
			return nullptr;
		}
		virtual FText GetHyperlinkText() const override { return Info.HyperlinkText.Get(FText::GetEmpty()); }
		virtual bool HasHyperlink() const override { return Info.Hyperlink.IsBound(); }
		virtual float GetExpireDuration() const override { return Info.ExpireDuration; }
		virtual float GetFadeInDuration() const override { return Info.FadeInDuration; }
		virtual float GetFadeOutDuration() const override { return Info.FadeOutDuration; }
		virtual bool IsFireAndForget() const override { return Info.bFireAndForget; }
		virtual bool UsesThrobber() const override { return Info.bUseThrobber; }
		virtual bool UsesSuccessFailIcons() const override { return Info.bUseSuccessFailIcons; }
		virtual bool UsesLargeFont() const override { return Info.bUseLargeFont; }
		virtual bool IsExpired() const override { return bExpired; }
		virtual bool IsFadingOut() const override { return bFadeScheduled && !bExpired; }
		virtual TArray<FText> GetVisibleButtonTexts() const override
		{
			TArray<FText> Texts;
			for (const FNotificationButtonInfo& Button : Info.ButtonDetails)
			{
				if (Button.IsVisibleInState(CompletionState))
				{
					Texts.Add(Button.Text);
				}
			}
			return Texts;
		}

		/** Moves the item's clock on; returns true once it has faded out. */
		bool AdvanceTime(float DeltaTime)
		{
			Now += DeltaTime;
			if (bFadeScheduled && !bExpired && Now >= FadeOutStartTime + Info.FadeOutDuration)
			{
				bExpired = true;
			}
			return bExpired;
		}

		/**
		 * Logs the notification once its state has settled: at the end of the frame in which it was shown or changed,
		 * unless it is still pending (then when it leaves that state, or expires). Nothing is logged again while its
		 * text and state stay as last logged.
		 */
		void LogStateIfSettled(bool bForce)
		{
			if (CompletionState == CS_Pending && !bForce)
			{
				return;
			}
			const FString Line = FString::Printf(TEXT("Notification: \"%s\" (%s)"), *GetText().ToString(), CompletionStateName(CompletionState));
			if (Line != LastLogged)
			{
				LastLogged = Line;
				UE_LOG(LogSlate, Display, TEXT("%s"), *Line);
			}
		}

	private:
		void BuildContent()
		{
			ButtonWidgets.Empty();
			if (Info.ContentWidget.IsValid())
			{
				ChildSlot[Info.ContentWidget->AsWidget()];
				return;
			}

			TSharedRef<SVerticalBox> TextColumn = SNew(SVerticalBox)
				+ SVerticalBox::Slot().AutoHeight()
				[
					SNew(STextBlock)
					.Text(this, &SNotificationItemImpl::GetText)
					.Font(FCoreStyle::GetDefaultFontStyle(TEXT("Bold"), Info.bUseLargeFont ? 14.0f : 10.0f))
				]
				+ SVerticalBox::Slot().AutoHeight()
				[
					SNew(STextBlock).Text(this, &SNotificationItemImpl::GetSubText)
				];

			if (Info.Hyperlink.IsBound())
			{
				TextColumn->AddSlot().AutoHeight()
				[
					SNew(SButton)
					.Text(Info.HyperlinkText)
					.OnClicked_Lambda([this]() {
						Info.Hyperlink.ExecuteIfBound();
						return FReply::Handled();
					})
				];
			}

			TSharedRef<SHorizontalBox> ButtonRow = SNew(SHorizontalBox);
			for (int32 Index = 0; Index < Info.ButtonDetails.Num(); ++Index)
			{
				const FNotificationButtonInfo& Button = Info.ButtonDetails[Index];
				TSharedRef<SButton> ButtonWidget = SNew(SButton)
					.Text(Button.Text)
					.ToolTipText(Button.ToolTip)
					.OnClicked_Lambda([this, Index]() {
						if (Info.ButtonDetails.IsValidIndex(Index))
						{
							Info.ButtonDetails[Index].Callback.ExecuteIfBound();
						}
						return FReply::Handled();
					});
				ButtonWidgets.Add(ButtonWidget);
				ButtonRow->AddSlot().AutoWidth()[ButtonWidget];
			}
			TextColumn->AddSlot().AutoHeight()[ButtonRow];

			if (Info.CheckBoxStateChanged.IsBound())
			{
				TextColumn->AddSlot().AutoHeight()
				[
					SNew(SCheckBox)
					.IsChecked(Info.CheckBoxState)
					.OnCheckStateChanged(Info.CheckBoxStateChanged)
					[
						SNew(STextBlock).Text(Info.CheckBoxText)
					]
				];
			}

			ChildSlot
			[
				SNew(SBorder)
				.BorderImage(FAppStyle::GetBrush("NotificationList.ItemBackground"))
				[
					SNew(SHorizontalBox)
					+ SHorizontalBox::Slot().AutoWidth()
					[
						SNew(SImage).Image(this, &SNotificationItemImpl::GetImage)
					]
					+ SHorizontalBox::Slot().FillWidth(1.0f)
					[
						TextColumn
					]
					+ SHorizontalBox::Slot().AutoWidth()
					[
						SNew(SImage).Image(this, &SNotificationItemImpl::GetCompletionStateImage)
					]
				]
			];
			UpdateButtonVisibility();
		}

		void UpdateButtonVisibility()
		{
			for (int32 Index = 0; Index < ButtonWidgets.Num() && Index < Info.ButtonDetails.Num(); ++Index)
			{
				ButtonWidgets[Index]->SetVisibility(Info.ButtonDetails[Index].IsVisibleInState(CompletionState) ? EVisibility::Visible : EVisibility::Collapsed);
			}
		}

		FNotificationInfo Info = FNotificationInfo(FText::GetEmpty());
		TArray<TSharedRef<SButton>> ButtonWidgets;
		ECompletionState CompletionState = CS_None;
		double Now = 0.0;
		double FadeOutStartTime = 0.0;
		bool bFadeScheduled = false;
		bool bExpired = false;
		FString LastLogged;
	};
}

// FNotificationButtonInfo and FNotificationInfo

FNotificationButtonInfo::FNotificationButtonInfo(const FText& InText, const FText& InToolTip, FSimpleDelegate InCallback, SNotificationItem::ECompletionState VisibleInState)
	: Text(InText)
	, ToolTip(InToolTip)
	, Callback(InCallback)
	, VisibilityOnNone(VisibleInState == SNotificationItem::CS_None ? EVisibility::Visible : EVisibility::Collapsed)
	, VisibilityOnPending(VisibleInState == SNotificationItem::CS_Pending ? EVisibility::Visible : EVisibility::Collapsed)
	, VisibilityOnSuccess(VisibleInState == SNotificationItem::CS_Success ? EVisibility::Visible : EVisibility::Collapsed)
	, VisibilityOnFail(VisibleInState == SNotificationItem::CS_Fail ? EVisibility::Visible : EVisibility::Collapsed)
{
}

bool FNotificationButtonInfo::IsVisibleInState(SNotificationItem::ECompletionState State) const
{
	switch (State)
	{
	case SNotificationItem::CS_Pending: return VisibilityOnPending.IsVisible();
	case SNotificationItem::CS_Success: return VisibilityOnSuccess.IsVisible();
	case SNotificationItem::CS_Fail: return VisibilityOnFail.IsVisible();
	default: return VisibilityOnNone.IsVisible();
	}
}

FNotificationInfo::FNotificationInfo(const FText& InText)
	: Text(InText)
	, Image(nullptr)
	, FadeInDuration(0.5f)
	, FadeOutDuration(2.0f)
	, ExpireDuration(1.0f)
	, bUseThrobber(true)
	, bUseSuccessFailIcons(true)
	, bUseLargeFont(true)
	, bFireAndForget(true)
	, CheckBoxState(ECheckBoxState::Unchecked)
	, HyperlinkText(NSLOCTEXT("EditorNotification", "DefaultHyperlinkText", "Show Log"))
	, bAllowThrottleWhenFrameRateIsLow(true)
{
}

FNotificationInfo::FNotificationInfo(TSharedPtr<INotificationWidget> InContentWidget) : FNotificationInfo(FText::GetEmpty())
{
	ContentWidget = InContentWidget;
}

// SNotificationList

SNotificationList::SNotificationList() = default;

void SNotificationList::Construct(const FArguments& InArgs)
{
	ChildSlot[SAssignNew(MessageItemBoxPtr, SVerticalBox)];
}

TSharedRef<SNotificationItem> SNotificationList::AddNotification(const FNotificationInfo& Info)
{
	TSharedRef<SNotificationItemImpl> Item = SNew(SNotificationItemImpl, Info);
	Items.Add(Item);
	if (MessageItemBoxPtr.IsValid())
	{
		MessageItemBoxPtr->AddSlot().AutoHeight()[Item];
	}
	if (Info.bFireAndForget)
	{
		Item->ExpireAndFadeout();
	}
	return Item;
}

TArray<TSharedRef<SNotificationItem>> SNotificationList::GetNotifications() const
{
	return Items;
}

void SNotificationList::AdvanceTime(float DeltaTime)
{
	const TArray<TSharedRef<SNotificationItem>> Current = Items;
	for (const TSharedRef<SNotificationItem>& Item : Current)
	{
		if (StaticCastSharedRef<SNotificationItemImpl>(Item)->AdvanceTime(DeltaTime))
		{
			Items.Remove(Item);
			if (MessageItemBoxPtr.IsValid())
			{
				MessageItemBoxPtr->RemoveSlot(Item);
			}
		}
	}
}

// FSlateNotificationManager

FSlateNotificationManager& FSlateNotificationManager::Get()
{
	static FSlateNotificationManager* Instance = new FSlateNotificationManager();
	return *Instance;
}

FSlateNotificationManager::FSlateNotificationManager() : NotificationList(SNew(SNotificationList))
{
	TickerHandle = FTSTicker::GetCoreTicker().AddTicker(TEXT("SlateNotificationManager"), 0.0f, [this](float DeltaTime) {
		Tick(DeltaTime);
		return true;
	});
}

FSlateNotificationManager::~FSlateNotificationManager()
{
	FTSTicker::RemoveTicker(TickerHandle);
}

TSharedPtr<SNotificationItem> FSlateNotificationManager::AddNotification(const FNotificationInfo& Info)
{
	if (!bAllowNotifications)
	{
		return TSharedPtr<SNotificationItem>();
	}
	if (!IsInGameThread())
	{
		UE_LOG(LogSlate, Warning, TEXT("AddNotification was called off the game thread; the notification \"%s\" is queued instead."),
			*Info.Text.Get(FText::GetEmpty()).ToString());
		QueueNotification(new FNotificationInfo(Info));
		return TSharedPtr<SNotificationItem>();
	}
	TSharedRef<SNotificationItem> Item = NotificationList->AddNotification(Info);
	AllNotifications.Add(Item);
	return Item;
}

void FSlateNotificationManager::QueueNotification(FNotificationInfo* Info)
{
	if (Info)
	{
		std::lock_guard<std::mutex> Lock(PendingMutex);
		PendingNotifications.Add(TUniquePtr<FNotificationInfo>(Info));
	}
}

void FSlateNotificationManager::GetWindows(TArray<TSharedRef<SWindow>>& OutWindows) const
{
	if (TSharedPtr<SWindow> RootWindow = RootWindowPtr.Pin())
	{
		OutWindows.Add(RootWindow.ToSharedRef());
	}
}

void FSlateNotificationManager::Tick(float DeltaTime)
{
	TArray<TUniquePtr<FNotificationInfo>> Pending;
	{
		std::lock_guard<std::mutex> Lock(PendingMutex);
		Pending = MoveTemp(PendingNotifications);
		PendingNotifications.Reset();
	}
	for (const TUniquePtr<FNotificationInfo>& Info : Pending)
	{
		AddNotification(*Info);
	}
	FlushNotificationLog(false);
	NotificationList->AdvanceTime(DeltaTime);
}

void FSlateNotificationManager::FlushNotificationLog(bool bIncludePending)
{
	for (const TSharedRef<SNotificationItem>& Item : AllNotifications)
	{
		StaticCastSharedRef<SNotificationItemImpl>(Item)->LogStateIfSettled(bIncludePending || Item->IsExpired() || Item->IsFadingOut());
	}
}

TArray<TSharedRef<SNotificationItem>> FSlateNotificationManager::GetActiveNotifications() const
{
	return NotificationList->GetNotifications();
}

void FSlateNotificationManager::ClearNotificationsForTesting()
{
	AllNotifications.Empty();
	for (const TSharedRef<SNotificationItem>& Item : NotificationList->GetNotifications())
	{
		Item->Fadeout();
	}
	NotificationList->AdvanceTime(1.0e9f);
	std::lock_guard<std::mutex> Lock(PendingMutex);
	PendingNotifications.Reset();
}
