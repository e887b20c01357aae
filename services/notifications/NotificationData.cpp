/*
 * Turns a JSON schedule into NotificationData, checking the shape of each value it reads.
 * LoadNotificationData fetches the text and ParseNotificationData walks days, times and texts
 * through the small typed readers, which pass along a growing description of the place. The first
 * problem throws NotificationDataError, so a caller gets a whole schedule or none.
 */
#include "services/notifications/NotificationData.h"

#include <nlohmann/json.hpp>
#include <optional>

#include "platform/files.h"

namespace Data {

namespace {

using nlohmann::json;

// The result refers into `object` and is valid while the parsed document lives; the parser keeps
// `root` alive until it returns.
const json& Member(const json& object, const char* key, const std::string& where) {
    if (!object.is_object()) throw NotificationDataError(where + ": not an object");
    const auto found = object.find(key);
    if (found == object.end()) throw NotificationDataError(where + ": missing \"" + key + "\"");
    return *found;
}

int Int(const json& object, const char* key, const std::string& where) {
    const json& value = Member(object, key, where);
    // The test goes by how the number is written: 7 passes, while 7.0 is parsed as a
    // floating-point value and is refused.
    if (!value.is_number_integer())
        throw NotificationDataError(where + "." + key + ": not a whole number");
    // A whole number above the signed range reads as unsigned; get<long long> would wrap it.
    const bool huge = value.is_number_unsigned() && value.get<unsigned long long>() > INT32_MAX;
    // For 3000000000 `huge` is true and n becomes a placeholder 0, which the next test rejects
    // before it can be returned. Negative numbers are stored as signed and take the ordinary range
    // test.
    const auto n = huge ? 0LL : value.get<long long>();
    if (huge || n < INT32_MIN || n > INT32_MAX)
        throw NotificationDataError(where + "." + key + ": out of range");
    return static_cast<int>(n);
}

std::string Text(const json& object, const char* key, const std::string& where) {
    const json& value = Member(object, key, where);
    if (!value.is_string()) throw NotificationDataError(where + "." + key + ": not a text");
    return value.get<std::string>();
}

const json& List(const json& object, const char* key, const std::string& where) {
    const json& value = Member(object, key, where);
    if (!value.is_array()) throw NotificationDataError(where + "." + key + ": not a list");
    return value;
}

}  // namespace

// The place is built up level by level, so a wrong title reads like "name:
// notifications[0].info[2].contents[1].title: not a text". Empty lists are accepted and give empty
// vectors.
NotificationData ParseNotificationData(std::string_view text, const std::string& nameForErrors) {
    json root;
    try {
        root = json::parse(text);
    } catch (const json::exception& e) {
        // Also a number too large for a double (out_of_range), not only bad syntax.
        throw NotificationDataError(nameForErrors + ": " + e.what());
    }
    NotificationData data;
    const json& days = List(root, "notifications", nameForErrors);
    for (size_t d = 0; d < days.size(); ++d) {
        const std::string at = nameForErrors + ": notifications[" + std::to_string(d) + "]";
        // This reference stays valid because the outer vector does not grow again until the next
        // day; `info` below relies on the same rule within its own vector.
        Notification& day = data.notifications.emplace_back();
        day.day = Int(days[d], "day", at);
        const json& times = List(days[d], "info", at);
        for (size_t t = 0; t < times.size(); ++t) {
            const std::string atTime = at + ".info[" + std::to_string(t) + "]";
            NotificationInfo& info = day.info.emplace_back();
            info.hour = Int(times[t], "hour", atTime);
            info.minute = Int(times[t], "minute", atTime);
            const json& contents = List(times[t], "contents", atTime);
            for (size_t c = 0; c < contents.size(); ++c) {
                const std::string atContent = atTime + ".contents[" + std::to_string(c) + "]";
                info.contents.push_back(
                    {Text(contents[c], "title", atContent), Text(contents[c], "body", atContent)});
            }
        }
    }
    return data;
}

NotificationData LoadNotificationData(const std::string& path) {
    std::optional<std::string> text;
    try {
        // A language's schedule is a few KB.
        text = Platform::ReadFileWithin(path, 1u << 20);
    } catch (const Platform::FileError& e) {
        // Read failures are rethrown as the schedule's own error type, so callers need to catch
        // one type for both reading and parsing.
        throw NotificationDataError(e.what());
    }
    if (!text) throw NotificationDataError(path + ": cannot be read");
    return ParseNotificationData(*text, path);
}

}  // namespace Data
