#pragma once

#include "CoreMinimal.h"
#include "Widgets/Notifications/SNotificationList.h"

/** Shows a 5-second toast with the web-bridge style's notification icon, or the engine's note icon without it. */
void ShowImportNotification(const FText& Message, SNotificationItem::ECompletionState CompletionState);
