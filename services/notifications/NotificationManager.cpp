/*
 * Turns the authored schedule into delays counted from now and hands them to the device's
 * notification service. For each valid time one text is picked, PushTime works out the delay, and
 * SetNotification drops moments already past. The come-back and test reminders have fixed delays
 * and go straight to Schedule.
 */
#include "services/notifications/NotificationManager.h"

#include <ctime>

#include "frame/root/RootManager.h"
#include "platform/clock.h"
#include "platform/notifications.h"

namespace Controller {

namespace {

using std::chrono::microseconds;

constexpr microseconds kComeBackDelay = std::chrono::minutes(1);
constexpr microseconds kTestDelay = std::chrono::seconds(5);

// The check for texts also protects the random pick, which needs at least one index to choose
// from.
bool KeepsTheRules(const Data::NotificationInfo& info) {
    return info.hour >= 0 && info.hour <= 23 && info.minute >= 0 && info.minute <= 59 &&
           !info.contents.empty();
}

}  // namespace

void NotificationManager::Start() {
    // Comes before the first Schedule call, so the service is set up when reminders reach it.
    Platform::Notifications()->Initialize(true);
    ScheduleCurrentNotifications();
    const PluginManager::RootManager* root = PluginManager::RootManager::Instance.Get();
    if (root && root->testNotification) Schedule("Test Notification", "Made By Orlo", kTestDelay);
}

void NotificationManager::OnFocus(bool hasFocus) {
    if (hasFocus) return;
    Schedule("Comeback With Us!", "New Challenge Is Waiting For You!", kComeBackDelay);
}

void NotificationManager::ScheduleCurrentNotifications() {
    // Without a schedule asset only the test and come-back reminders remain.
    if (!notificationData) return;
    Engine::Random& random = GetWorld().GetRandom();
    for (const Data::Notification& entry : notificationData->notifications) {
        for (const Data::NotificationInfo& info : entry.info) {
            // One bad time costs only itself: the rest of the week is still laid out.
            if (!KeepsTheRules(info)) {
                Engine::Log::Warning(Engine::Str(
                    "NotificationManager: skipped the reminder of day ", entry.day, " at ",
                    info.hour, ":", info.minute, " (", info.contents.size(),
                    " texts): hours run 0 to 23, minutes 0 to 59, and one text is needed"));
                continue;
            }
            // The upper bound is exclusive: three texts give a pick of 0, 1 or 2.
            const int pick = random.Range(0, static_cast<int>(info.contents.size()));
            const Data::NotificationContent& content = info.contents[static_cast<size_t>(pick)];
            SetNotification(entry.day, info.hour, info.minute, content.title, content.body);
        }
    }
}

void NotificationManager::SetNotification(int day, int hour, int minute, const std::string& title,
                                          const std::string& body) {
    const microseconds delay = PushTime(day, hour, minute);
    // At 20:00, day 0 at 19:00 gives minus one hour and is dropped, while day 1 at 19:00 gives 23
    // hours. A delay of exactly zero is still scheduled.
    if (delay.count() < 0) return;  // the moment has passed
    Schedule(title, body, delay);
}

microseconds NotificationManager::PushTime(int day, int hour, int minute) {
    const Platform::WallTime now = Platform::Clock()->Now();
    const std::time_t nowSeconds = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&nowSeconds, &local);
    // Whole days are added on the calendar, so a day across a clock change is still the same
    // local hour.
    local.tm_mday += day;
    local.tm_hour = hour;
    local.tm_min = minute;
    local.tm_sec = 0;
    // Lets mktime decide whether summer time applies on the target date; keeping today's flag
    // could move the reminder by an hour across a clock change.
    local.tm_isdst = -1;
    // mktime also carries surplus days into the next month: 30 January plus 3 days is day 33,
    // which becomes 2 February.
    const Platform::WallTime target = std::chrono::system_clock::from_time_t(std::mktime(&local));
    // Subtracts the full-precision now, not the whole seconds used for the calendar: from
    // 18:59:30.25 to 19:00:00 is 29.75 seconds.
    return std::chrono::duration_cast<microseconds>(target - now);
}

void NotificationManager::Schedule(const std::string& title, const std::string& body,
                                   microseconds delay) {
    Platform::LocalNotification notification;
    notification.title = title;
    notification.text = body;
    notification.delaySeconds = static_cast<double>(delay.count()) / 1e6;
    notification.smallIcon = "icon_0";
    notification.largeIcon = "icon_1";
    Platform::Notifications()->Schedule(notification);
}

}  // namespace Controller
