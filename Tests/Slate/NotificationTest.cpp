// Notifications: what is recorded and logged, completion states, buttons, and expiry with the core ticker.
#include "CoreMinimal.h"
#include "Containers/Ticker.h"
#include "Framework/Notifications/NotificationManager.h"
#include "Logging/LogCapture.h"
#include "Styling/AppStyle.h"
#include "Widgets/Notifications/SNotificationList.h"

#include "SlateWidgetQuery.h"

#include <gtest/gtest.h>
#include <thread>

namespace
{
	class NotificationTest : public ::testing::Test
	{
	protected:
		virtual void SetUp() override
		{
			FSlateNotificationManager::Get().ClearNotificationsForTesting();
			FSlateNotificationManager::Get().SetAllowNotifications(true);
		}
		virtual void TearDown() override { FSlateNotificationManager::Get().ClearNotificationsForTesting(); }

		/** Advances the core ticker (and with it the notifications) by Seconds, in small steps. */
		static void AdvanceSeconds(float Seconds)
		{
			const float Step = 0.1f;
			for (float Elapsed = 0.0f; Elapsed < Seconds - 0.001f; Elapsed += Step)
			{
				FTSTicker::GetCoreTicker().Tick(Step);
			}
		}
	};
}

TEST_F(NotificationTest, AddedNotificationsAreRecordedAndLogged)
{
	FLogCapture Capture;
	FNotificationInfo Info(FText::FromString(TEXT("Importing Oak Table")));
	Info.Image = FAppStyle::GetBrush(TEXT("Icons.Info"));
	Info.ExpireDuration = 5.0f;
	Info.FadeInDuration = 0.25f;
	Info.FadeOutDuration = 1.5f;
	Info.bFireAndForget = false;
	Info.bUseLargeFont = false;
	TSharedPtr<SNotificationItem> Item = FSlateNotificationManager::Get().AddNotification(Info);
	ASSERT_TRUE(Item.IsValid());

	TArray<TSharedRef<SNotificationItem>> Recorded = FSlateNotificationManager::Get().GetNotificationsForTesting();
	ASSERT_EQ(Recorded.Num(), 1);
	EXPECT_EQ(Recorded[0], Item.ToSharedRef());
	EXPECT_EQ(Item->GetText().ToString(), TEXT("Importing Oak Table"));
	EXPECT_EQ(Item->GetImage(), FAppStyle::GetBrush(TEXT("Icons.Info")));
	EXPECT_FLOAT_EQ(Item->GetExpireDuration(), 5.0f);
	EXPECT_FLOAT_EQ(Item->GetFadeInDuration(), 0.25f);
	EXPECT_FLOAT_EQ(Item->GetFadeOutDuration(), 1.5f);
	EXPECT_FALSE(Item->IsFireAndForget());
	EXPECT_FALSE(Item->UsesLargeFont());
	EXPECT_EQ(Item->GetCompletionState(), SNotificationItem::CS_None);
	EXPECT_EQ(Item->GetCompletionStateImage(), nullptr);

	Item->SetCompletionState(SNotificationItem::CS_Pending);
	Item->SetCompletionState(SNotificationItem::CS_Pending);
	Item->SetText(FText::FromString(TEXT("Imported Oak Table")));
	Item->SetCompletionState(SNotificationItem::CS_Success);

	// The log gets the notification once, at the end of the frame, with its final text and state.
	EXPECT_EQ(Capture.CountSubstring(ELogVerbosity::Display, TEXT("Notification: ")), 0);
	FSlateNotificationManager::Get().Tick(0.0f);
	FSlateNotificationManager::Get().Tick(0.0f);
	EXPECT_TRUE(Capture.Contains(TEXT("LogSlate"), ELogVerbosity::Display, TEXT("Notification: \"Imported Oak Table\" (Success)")));
	EXPECT_EQ(Capture.CountSubstring(ELogVerbosity::Display, TEXT("Notification: ")), 1);
	// With success/fail icons on, the state's icon shows beside the notification's own image.
	EXPECT_EQ(Item->GetImage(), FAppStyle::GetBrush(TEXT("Icons.Info")));
	EXPECT_EQ(Item->GetCompletionStateImage(), FAppStyle::GetBrush(TEXT("NotificationList.SuccessImage")));
}

TEST_F(NotificationTest, PendingNotificationIsLoggedOnceItSettles)
{
	FLogCapture Capture;
	FNotificationInfo Info(FText::FromString(TEXT("Downloading Oak Table")));
	Info.bFireAndForget = false;
	TSharedPtr<SNotificationItem> Item = FSlateNotificationManager::Get().AddNotification(Info);
	ASSERT_TRUE(Item.IsValid());
	Item->SetCompletionState(SNotificationItem::CS_Pending);
	FSlateNotificationManager::Get().Tick(0.0f);
	EXPECT_EQ(Capture.CountSubstring(ELogVerbosity::Display, TEXT("Notification: ")), 0);

	Item->SetText(FText::FromString(TEXT("Download failed")));
	Item->SetCompletionState(SNotificationItem::CS_Fail);
	FSlateNotificationManager::Get().Tick(0.0f);
	FSlateNotificationManager::Get().Tick(0.0f);
	EXPECT_EQ(Capture.CountSubstring(ELogVerbosity::Display, TEXT("Notification: ")), 1);
	EXPECT_TRUE(Capture.Contains(TEXT("LogSlate"), ELogVerbosity::Display, TEXT("Notification: \"Download failed\" (Fail)")));

	// Shut-down writes what is still pending.
	TSharedPtr<SNotificationItem> Other = FSlateNotificationManager::Get().AddNotification(FNotificationInfo(FText::FromString(TEXT("Saving"))));
	ASSERT_TRUE(Other.IsValid());
	Other->SetCompletionState(SNotificationItem::CS_Pending);
	FSlateNotificationManager::Get().FlushNotificationLog(true);
	EXPECT_TRUE(Capture.Contains(TEXT("LogSlate"), ELogVerbosity::Display, TEXT("Notification: \"Saving\" (Pending)")));
	EXPECT_EQ(Capture.CountSubstring(ELogVerbosity::Display, TEXT("Notification: ")), 2);
}

TEST_F(NotificationTest, NotificationsExpireWithTheCoreTicker)
{
	struct FCase
	{
		const char* Name;
		bool bFireAndForget;
		float ExpireDuration;
		float FadeOutDuration;
	};
	const FCase Cases[] = {
		{"fire and forget", true, 1.0f, 2.0f},
		{"short expiry", true, 0.5f, 0.5f},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		FNotificationInfo Info(FText::FromString(TEXT("Saved")));
		Info.bFireAndForget = Case.bFireAndForget;
		Info.ExpireDuration = Case.ExpireDuration;
		Info.FadeOutDuration = Case.FadeOutDuration;
		TSharedPtr<SNotificationItem> Item = FSlateNotificationManager::Get().AddNotification(Info);
		ASSERT_TRUE(Item.IsValid());

		AdvanceSeconds(Case.ExpireDuration + Case.FadeOutDuration - 0.2f);
		EXPECT_FALSE(Item->IsExpired());
		EXPECT_TRUE(FSlateNotificationManager::Get().GetActiveNotifications().Contains(Item.ToSharedRef()));
		AdvanceSeconds(0.4f);
		EXPECT_TRUE(Item->IsExpired());
		EXPECT_FALSE(FSlateNotificationManager::Get().GetActiveNotifications().Contains(Item.ToSharedRef()));
		// Expired notifications stay recorded.
		EXPECT_TRUE(FSlateNotificationManager::Get().GetNotificationsForTesting().Contains(Item.ToSharedRef()));
	}
}

TEST_F(NotificationTest, PersistentNotificationsWaitForTheirOwner)
{
	FNotificationInfo Info(FText::FromString(TEXT("Downloading")));
	Info.bFireAndForget = false;
	Info.ExpireDuration = 1.0f;
	Info.FadeOutDuration = 0.5f;
	TSharedPtr<SNotificationItem> Waiting = FSlateNotificationManager::Get().AddNotification(Info);
	TSharedPtr<SNotificationItem> FadedNow = FSlateNotificationManager::Get().AddNotification(Info);

	AdvanceSeconds(30.0f);
	EXPECT_FALSE(Waiting->IsExpired());
	EXPECT_FALSE(Waiting->IsFadingOut());

	Waiting->ExpireAndFadeout();
	FadedNow->Fadeout();
	AdvanceSeconds(0.7f);
	EXPECT_TRUE(FadedNow->IsExpired());
	EXPECT_FALSE(Waiting->IsExpired());
	EXPECT_TRUE(Waiting->IsFadingOut());
	AdvanceSeconds(1.0f);
	EXPECT_TRUE(Waiting->IsExpired());
}

TEST_F(NotificationTest, ButtonsShowInTheirStateAndRunTheirCallback)
{
	int32 Cancels = 0;
	int32 Opens = 0;
	int32 HyperlinkClicks = 0;
	FNotificationInfo Info(FText::FromString(TEXT("Download")));
	Info.bFireAndForget = false;
	Info.ButtonDetails.Add(FNotificationButtonInfo(FText::FromString(TEXT("Cancel")), FText::GetEmpty(), FSimpleDelegate::CreateLambda([&Cancels]() { ++Cancels; })));
	Info.ButtonDetails.Add(FNotificationButtonInfo(FText::FromString(TEXT("Open")), FText::GetEmpty(), FSimpleDelegate::CreateLambda([&Opens]() { ++Opens; }),
		SNotificationItem::CS_Success));
	Info.Hyperlink = FSimpleDelegate::CreateLambda([&HyperlinkClicks]() { ++HyperlinkClicks; });
	Info.HyperlinkText = FText::FromString(TEXT("Show Log"));
	TSharedPtr<SNotificationItem> Item = FSlateNotificationManager::Get().AddNotification(Info);

	EXPECT_TRUE(Item->GetVisibleButtonTexts().IsEmpty());
	Item->SetCompletionState(SNotificationItem::CS_Pending);
	ASSERT_EQ(Item->GetVisibleButtonTexts().Num(), 1);
	EXPECT_EQ(Item->GetVisibleButtonTexts()[0].ToString(), TEXT("Cancel"));

	TSharedPtr<SButton> Cancel = SlateWidgetQuery::FindButtonWithText(Item.ToSharedRef(), TEXT("Cancel"));
	TSharedPtr<SButton> Open = SlateWidgetQuery::FindButtonWithText(Item.ToSharedRef(), TEXT("Open"));
	ASSERT_TRUE(Cancel.IsValid());
	ASSERT_TRUE(Open.IsValid());
	Cancel->SimulateClick();
	Open->SimulateClick();
	EXPECT_EQ(Cancels, 1);
	EXPECT_EQ(Opens, 0);

	Item->SetCompletionState(SNotificationItem::CS_Success);
	Cancel->SimulateClick();
	Open->SimulateClick();
	EXPECT_EQ(Cancels, 1);
	EXPECT_EQ(Opens, 1);

	ASSERT_TRUE(Item->HasHyperlink());
	TSharedPtr<SButton> Hyperlink = SlateWidgetQuery::FindButtonWithText(Item.ToSharedRef(), TEXT("Show Log"));
	ASSERT_TRUE(Hyperlink.IsValid());
	Hyperlink->SimulateClick();
	EXPECT_EQ(HyperlinkClicks, 1);
}

TEST_F(NotificationTest, DisallowedAndQueuedNotifications)
{
	FSlateNotificationManager::Get().SetAllowNotifications(false);
	EXPECT_FALSE(FSlateNotificationManager::Get().AddNotification(FNotificationInfo(FText::FromString(TEXT("Hidden")))).IsValid());
	EXPECT_TRUE(FSlateNotificationManager::Get().GetNotificationsForTesting().IsEmpty());
	FSlateNotificationManager::Get().SetAllowNotifications(true);

	// Notifications from other threads, queued or added there, show on the game thread's next tick.
	bool bAddedOnWorkerReturnedItem = true;
	std::thread Worker([&bAddedOnWorkerReturnedItem]() {
		FSlateNotificationManager::Get().QueueNotification(new FNotificationInfo(FText::FromString(TEXT("Queued on worker"))));
		bAddedOnWorkerReturnedItem = FSlateNotificationManager::Get().AddNotification(FNotificationInfo(FText::FromString(TEXT("Added on worker")))).IsValid();
	});
	Worker.join();
	EXPECT_FALSE(bAddedOnWorkerReturnedItem);
	EXPECT_TRUE(FSlateNotificationManager::Get().GetNotificationsForTesting().IsEmpty());
	FTSTicker::GetCoreTicker().Tick(0.01f);
	TArray<TSharedRef<SNotificationItem>> Recorded = FSlateNotificationManager::Get().GetNotificationsForTesting();
	ASSERT_EQ(Recorded.Num(), 2);
	EXPECT_EQ(Recorded[0]->GetText().ToString(), TEXT("Queued on worker"));
	EXPECT_EQ(Recorded[1]->GetText().ToString(), TEXT("Added on worker"));
}
