#pragma once

#include <string>

#include "platform/Slot.h"

namespace Platform {

struct LocalNotification {
    std::string title;
    std::string text;
    double delaySeconds = 0.0;  // from now
    std::string smallIcon;
    std::string largeIcon;
    std::string customData;
};

// The device's local notification scheduler.
class NotificationScheduler {
public:
    virtual ~NotificationScheduler() = default;
    // With `cancelPending`, nothing scheduled by an earlier run stays pending.
    virtual void Initialize(bool cancelPending) = 0;
    // Shown once after the delay, also while the app is not running.
    virtual void Schedule(const LocalNotification& notification) = 0;
};

// Installed through `NotificationsSlot`. Without one installed nothing is scheduled.
class NoNotifications;
extern template class Slot<NotificationScheduler, NoNotifications>;
using NotificationsSlot = Slot<NotificationScheduler, NoNotifications>;
inline NotificationScheduler* Notifications() {
    return NotificationsSlot::Get();
}

}  // namespace Platform
