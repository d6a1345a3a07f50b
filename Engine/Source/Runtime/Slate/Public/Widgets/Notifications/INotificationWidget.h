// INotificationWidget: custom content for a notification (declared with the notification types).
#pragma once

#include "Widgets/Notifications/SNotificationList.h"
