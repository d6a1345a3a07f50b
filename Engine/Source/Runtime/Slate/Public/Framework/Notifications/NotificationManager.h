// FSlateNotificationManager: shows notifications and, headless, records them for tests and logs them.
//
// Every notification added and every change of its completion state is logged to LogSlate at Display as
//     Notification: "<text>" (<state>)
// with <state> one of None, Pending, Success, Fail. Notifications fade and expire with the core ticker's time.
#pragma once

#include "CoreTypes.h"
#include "Containers/Array.h"
#include "Containers/Ticker.h"
#include "Templates/SharedPointer.h"
#include "Templates/UniquePtr.h"

#include <mutex>

class SNotificationItem;
class SNotificationList;
struct FNotificationInfo;

class SWindow;

class SLATE_API FSlateNotificationManager
{
public:
	static FSlateNotificationManager& Get();

	/**
	 * Shows a notification; null when notifications are not allowed. Call it on the game thread: from another thread
	 * the notification is queued (with a warning) and null is returned.
	 */
	TSharedPtr<SNotificationItem> AddNotification(const FNotificationInfo& Info);
	/** Queues a notification from any thread (the manager takes ownership); it is shown on the next tick. */
	void QueueNotification(FNotificationInfo* Info);

	void SetRootWindow(const TSharedRef<SWindow> InRootWindow) { RootWindowPtr = InRootWindow; }
	void GetWindows(TArray<TSharedRef<SWindow>>& OutWindows) const;
	void SetAllowNotifications(const bool bInAllowNotifications) { bAllowNotifications = bInAllowNotifications; }
	bool AreNotificationsAllowed() const { return bAllowNotifications; }

	/** Shows queued notifications and advances fading by DeltaTime seconds; the core ticker calls it. */
	void Tick(float DeltaTime);

	/**
	 * Writes each notification whose state has settled to the log (once, with its text and state); Tick does this
	 * every frame. With bIncludePending, pending ones are written too (the engine's shut-down).
	 */
	UE_STANDIN_ONLY void FlushNotificationLog(bool bIncludePending);

	/** Every notification added (oldest first), expired or not, until ClearNotificationsForTesting. */
	UE_STANDIN_ONLY TArray<TSharedRef<SNotificationItem>> GetNotificationsForTesting() const { return AllNotifications; }
	/** The notifications shown now. */
	UE_STANDIN_ONLY TArray<TSharedRef<SNotificationItem>> GetActiveNotifications() const;
	/** Forgets every notification, shown or not. */
	UE_STANDIN_ONLY void ClearNotificationsForTesting();

	~FSlateNotificationManager();

private:
	FSlateNotificationManager();

	TSharedRef<SNotificationList> NotificationList;
	TArray<TSharedRef<SNotificationItem>> AllNotifications;
	TWeakPtr<SWindow> RootWindowPtr;
	FTSTicker::FDelegateHandle TickerHandle;
	std::mutex PendingMutex;
	TArray<TUniquePtr<FNotificationInfo>> PendingNotifications;
	bool bAllowNotifications = true;
};
