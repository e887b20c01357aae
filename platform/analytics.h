#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/Slot.h"

namespace Platform {

// One typed event parameter: text or a floating-point number.
struct AnalyticsParameter {
    std::string name;
    std::variant<std::string, double> value;
};

// The outcome of the dependency check; every status but Available is a reason it failed.
enum class DependencyStatus {
    Available,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing,
    UnavailablePermission,
    UnavailableUpdateRequired,
    UnavailableUpdating,
    UnavailableOther
};

// "Available", "UnavailableMissing"...
std::string_view DependencyStatusName(DependencyStatus status);
// The status of that name, or UnavailableOther for a name that is none.
DependencyStatus DependencyStatusFromName(std::string_view name);

// The analytics service.
class AnalyticsService {
public:
    virtual ~AnalyticsService() = default;

    // Asynchronous; `done` runs on the main thread with the outcome.
    virtual void CheckDependencies(std::function<void(DependencyStatus)> done) = 0;
    virtual void SetCollectionEnabled(bool enabled) = 0;
    virtual void SetUserProperty(std::string_view name, std::string_view value) = 0;
    virtual void LogEvent(std::string_view name,
                          const std::vector<AnalyticsParameter>& parameters = {}) = 0;
    // Lets go of the service's default app instance; nothing when there is none.
    virtual void ReleaseDefaultApp() = 0;
};

// Installed through `AnalyticsSlot`. Without one installed events go nowhere and the check reports
// unavailable.
class NoAnalytics;
extern template class Slot<AnalyticsService, NoAnalytics>;
using AnalyticsSlot = Slot<AnalyticsService, NoAnalytics>;
inline AnalyticsService* Analytics() {
    return AnalyticsSlot::Get();
}

}  // namespace Platform
