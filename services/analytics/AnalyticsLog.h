#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace PluginManager {

// Where the analytics logger sends its events: the analytics service, or a stand-in.
class AnalyticsLog {
public:
    virtual ~AnalyticsLog() = default;
    // One event, by its full name, without parameters.
    virtual void LogEvent(std::string_view name) = 0;
};

// Keeps every event name in the order sent, for an event listing or a test.
class RecordingAnalyticsLog : public AnalyticsLog {
public:
    std::vector<std::string> events;

    void LogEvent(std::string_view name) override { events.emplace_back(name); }
};

}  // namespace PluginManager
