#pragma once

#include <chrono>
#include <memory>
#include <string>

#include "platform/engine/World.h"
#include "services/notifications/NotificationData.h"

namespace Controller {

// Reminders to come back. Every start of its scene cancels whatever is pending and lays the
// schedule out afresh from the current local time; each loss of focus adds a come-back
// reminder a minute ahead. The pending notifications live in the device's scheduler.
class NotificationManager : public Engine::Component {
public:
    // The schedule asset, set by the scene author.
    std::shared_ptr<const Data::NotificationData> notificationData;

    void Start() override;
    void OnFocus(bool hasFocus) override;

    // Schedules every time of every day of the schedule, each with one of its texts.
    void ScheduleCurrentNotifications();
    // Schedules one notification at that local time `day` days from today, unless the moment
    // has passed.
    void SetNotification(int day, int hour, int minute, const std::string& title,
                         const std::string& body);
    // From now until `day` days from today at hour:minute:00 local time.
    static std::chrono::microseconds PushTime(int day, int hour, int minute);

private:
    static void Schedule(const std::string& title, const std::string& body,
                         std::chrono::microseconds delay);
};

}  // namespace Controller
