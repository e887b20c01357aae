#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "platform/Slot.h"

namespace Platform {

enum class AttributionEnvironment { Sandbox, Production };

// What an attribution callback reports: named text fields ("Message", "Adid", ...), plus
// whether a failed delivery will be retried.
struct AttributionReport {
    std::map<std::string, std::string> fields;
    bool willRetry = false;
};

enum class AttributionCallback {
    EventSuccess,
    EventFailure,
    SessionSuccess,
    SessionFailure,
    Attribution,
    DeferredDeeplink
};

struct AttributionConfig {
    std::string appToken;  // a secret: never logged
    AttributionEnvironment environment = AttributionEnvironment::Sandbox;
    bool verbose = false;
    // Each of the service's own log lines, when verbose.
    std::function<void(std::string_view)> logForwarder;
    std::function<void(AttributionCallback, const AttributionReport&)> callback;
};

// One ad revenue record.
struct AdRevenue {
    std::string source;
    double revenue = 0.0;
    std::string currency;
};

// The attribution service.
class AttributionService {
public:
    virtual ~AttributionService() = default;
    virtual void Start(const AttributionConfig& config) = 0;
    virtual void TrackAdRevenue(const AdRevenue& record) = 0;
};

// Installed through `AttributionSlot`. Without one installed records go nowhere.
class NoAttribution;
extern template class Slot<AttributionService, NoAttribution>;
using AttributionSlot = Slot<AttributionService, NoAttribution>;
inline AttributionService* Attribution() {
    return AttributionSlot::Get();
}

}  // namespace Platform
