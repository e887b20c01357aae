#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace Data {

struct NotificationContent {
    std::string title;
    std::string body;
};

// One time of day, with its alternative texts (one is chosen at random).
struct NotificationInfo {
    int hour = 0;    // local hour, 0 to 23
    int minute = 0;  // 0 to 59
    std::vector<NotificationContent> contents;
};

// One day after today (0 = today) and its times.
struct Notification {
    int day = 0;
    std::vector<NotificationInfo> info;
};

// The reminder schedule, authored as data and only read.
struct NotificationData {
    std::vector<Notification> notifications;
};

// A schedule file that cannot be read or does not have the schedule's shape; the message
// names the file and the place.
class NotificationDataError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// {"notifications": [{"day": 0, "info": [{"hour": 19, "minute": 0,
//   "contents": [{"title": "...", "body": "..."}]}]}]}. Values outside the hour, minute and
// contents rules are kept: the manager skips those entries when it lays the schedule out.
NotificationData ParseNotificationData(std::string_view json, const std::string& nameForErrors);
NotificationData LoadNotificationData(const std::string& path);

}  // namespace Data
