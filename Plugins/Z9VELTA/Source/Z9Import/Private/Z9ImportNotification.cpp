#include "Z9ImportNotification.h"

#include "Framework/Notifications/NotificationManager.h"
#include "Styling/AppStyle.h"
#include "Styling/ISlateStyle.h"
#include "Styling/SlateBrush.h"
#include "Styling/SlateStyleRegistry.h"

void ShowImportNotification(const FText& Message, SNotificationItem::ECompletionState CompletionState)
{
	FNotificationInfo Info(Message);
	Info.ExpireDuration = 5.0f;
	Info.FadeOutDuration = 0.5f;
	Info.bFireAndForget = true;

	const FSlateBrush* Icon = nullptr;
	if (const ISlateStyle* Style = FSlateStyleRegistry::FindSlateStyle(TEXT("Z9veltaWebBridgeStyle")))
	{
		Icon = Style->GetOptionalBrush(TEXT("Z9VELTA.NotificationIcon"), nullptr, nullptr);
	}
	Info.Image = Icon ? Icon : FAppStyle::GetBrush(TEXT("MessageLog.Note"));

	TSharedPtr<SNotificationItem> Item = FSlateNotificationManager::Get().AddNotification(Info);
	if (Item.IsValid())
	{
		Item->SetCompletionState(CompletionState);
	}
}
