#pragma once

#include <string>

#include "platform/analytics.h"
#include "sandbox/analytics/EventStore.h"

namespace Sandbox {

// An analytics service that keeps every event in the local event store, with its typed
// parameters, the time it was sent and the run's session.
class SandboxAnalytics : public Platform::AnalyticsService {
public:
    struct Settings {
        // What the dependency check answers; another status exercises the failure path.
        Platform::DependencyStatus dependencyStatus = Platform::DependencyStatus::Available;
    };

    SandboxAnalytics(EventStore& store, std::string session, Settings settings);

    void CheckDependencies(std::function<void(Platform::DependencyStatus)> done) override;
    void SetCollectionEnabled(bool enabled) override;
    void SetUserProperty(std::string_view name, std::string_view value) override;
    void LogEvent(std::string_view name,
                  const std::vector<Platform::AnalyticsParameter>& parameters) override;
    void ReleaseDefaultApp() override;

private:
    EventStore& store_;
    std::string session_;
    Settings settings_;
};

// Microseconds since the Unix epoch by the installed clock.
int64_t NowMicros();

}  // namespace Sandbox
