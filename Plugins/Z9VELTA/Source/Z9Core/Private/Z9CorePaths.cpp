#include "Z9CorePaths.h"

#include "DesktopPlatformModule.h"
#include "Framework/Notifications/NotificationManager.h"
#include "IDesktopPlatform.h"
#include "Widgets/Notifications/SNotificationList.h"
#include "Z9Subsystem.h"

FString FZ9CorePaths::GetBaseFolder()
{
	IDesktopPlatform* DesktopPlatform = FDesktopPlatformModule::Get();
	return DesktopPlatform ? DesktopPlatform->GetUserTempPath() : FString();
}

bool FZ9CorePaths::IsUsableProductID(const FString& ProductID)
{
	if (ProductID == TEXT(".") || ProductID == TEXT(".."))
	{
		return false;
	}
	return !ProductID.Contains(TEXT("/")) && !ProductID.Contains(TEXT("\\")) && !ProductID.Contains(TEXT(":"));
}

bool FZ9CorePaths::GetCacheFilePath(const FString& ProductID, FString& OutPath)
{
	if (!IsUsableProductID(ProductID))
	{
		return false;
	}
	OutPath = GetBaseFolder() + TEXT("../Z9/cache/") + ProductID + TEXT(".cache");
	return true;
}

void ShowZ9Notification(const FString& Text)
{
	FNotificationInfo Info(FText::FromString(Text));
	Info.ExpireDuration = 5.0f;
	Info.bUseSuccessFailIcons = true;
	Info.Image = UZ9Subsystem::GetZ9NotificationIcon();
	FSlateNotificationManager::Get().AddNotification(Info);
}
