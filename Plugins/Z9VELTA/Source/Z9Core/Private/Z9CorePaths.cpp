/*
 * Builds the paths of the shared data folder, the library file and per-product cache files, and
 * shows the core's notifications. Every file path goes through GetSharedDataPath, which checks the
 * folder first. Outside Linux, CheckSharedDataFolder always passes, and the folder is created only
 * when CreateSharedDataFolder is called.
 */
#include "Z9CorePaths.h"

#include "DesktopPlatformModule.h"
#include "Framework/Notifications/NotificationManager.h"
#include "GenericPlatform/GenericPlatformFile.h"
#include "HAL/PlatformFileManager.h"
#include "IDesktopPlatform.h"
#include "Widgets/Notifications/SNotificationList.h"
#include "Z9Subsystem.h"

#if !PLATFORM_LINUX
// The user's temporary folder ends with a separator and its parent is the user's own (on Windows %LOCALAPPDATA%), so
// "../Z9" beside it lasts across sessions and belongs to the user.
FString FZ9CorePaths::GetSharedDataFolder()
{
	IDesktopPlatform* DesktopPlatform = FDesktopPlatformModule::Get();
	// Without a desktop platform module the result is the relative path "../Z9".
	return (DesktopPlatform ? DesktopPlatform->GetUserTempPath() : FString()) + TEXT("../Z9");
}

bool FZ9CorePaths::CreateSharedDataFolder()
{
	return FPlatformFileManager::Get().GetPlatformFile().CreateDirectory(*GetSharedDataFolder());
}

bool FZ9CorePaths::CheckSharedDataFolder()
{
	return true;
}
#endif

bool FZ9CorePaths::GetSharedDataPath(const FString& Relative, FString& OutPath)
{
	// OutPath is cleared first, so a refused folder leaves it empty.
	OutPath.Reset();
	if (!CheckSharedDataFolder())
	{
		return false;
	}
	OutPath = GetSharedDataFolder() + TEXT("/") + Relative;
	return true;
}

bool FZ9CorePaths::GetLibraryFilePath(FString& OutPath)
{
	return GetSharedDataPath(TEXT("Z9Library.bin"), OutPath);
}

bool FZ9CorePaths::IsUsableProductID(const FString& ProductID)
{
	if (ProductID == TEXT(".") || ProductID == TEXT(".."))
	{
		return false;
	}
	// Refusing separators, colons and the dot names keeps the cache file inside the cache folder:
	// "a/b" and ".." are refused, while "a.b" is accepted.
	return !ProductID.Contains(TEXT("/")) && !ProductID.Contains(TEXT("\\")) && !ProductID.Contains(TEXT(":"));
}

bool FZ9CorePaths::GetCacheFilePath(const FString& ProductID, FString& OutPath)
{
	if (!IsUsableProductID(ProductID))
	{
		return false;
	}
	return GetSharedDataPath(TEXT("cache/") + ProductID + TEXT(".cache"), OutPath);
}

void ShowZ9Notification(const FString& Text)
{
	FNotificationInfo Info(FText::FromString(Text));
	Info.ExpireDuration = 5.0f;
	Info.bUseSuccessFailIcons = true;
	Info.Image = UZ9Subsystem::GetZ9NotificationIcon();
	FSlateNotificationManager::Get().AddNotification(Info);
}
