#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace Platform {

// One typed event parameter: text or a floating-point number.
struct AnalyticsParameter {
    std::string name;
    std::variant<std::string, double> value;
};

enum class DependencyStatus { Available, Unavailable };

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
};

// Without one installed events go nowhere and the check reports unavailable.
AnalyticsService* Analytics();
void SetAnalytics(AnalyticsService* service);

}  // namespace Platform
