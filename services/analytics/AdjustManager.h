#pragma once

#include <string>

#include "platform/attribution.h"
#include "platform/engine/World.h"

namespace PluginManager {

// Starts the attribution service once when its scene starts and logs what the service reports
// back. The callbacks only log: the game does not act on attribution results.
class AdjustManager : public Engine::Component {
public:
    // Identifies the app to the service. A secret: set by the scene author from the settings,
    // never logged.
    std::string appToken;
    // Developer switch: the service's own verbose lines, and the callbacks' field lines that
    // carry advertising identifiers, server responses and deep links.
    bool verboseLog = false;

    void Start() override;

    // The six callbacks: a first line, then one line per field present.
    void EventSuccessCallback(const Platform::AttributionReport& report) const;
    void EventFailureCallback(const Platform::AttributionReport& report) const;
    void SessionSuccessCallback(const Platform::AttributionReport& report) const;
    void SessionFailureCallback(const Platform::AttributionReport& report) const;
    void AttributionChangedCallback(const Platform::AttributionReport& report) const;
    void DeferredDeeplinkCallback(const Platform::AttributionReport& report) const;

private:
    void OnCallback(Platform::AttributionCallback kind, const Platform::AttributionReport& report);
};

}  // namespace PluginManager
