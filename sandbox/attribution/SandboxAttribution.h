#pragma once

#include <string>

#include "platform/attribution.h"
#include "sandbox/analytics/EventStore.h"

namespace Sandbox {

// An attribution service that keeps ad revenue records in the local event store and, once
// started, answers with a session callback and an attribution callback on the main thread,
// as the real one does after its first contact with its server. Some attribution fields are
// absent, as they are for an organic install.
class SandboxAttribution : public Platform::AttributionService {
public:
    struct Settings {
        bool sessionFails = false;
        std::string deeplink;  // a deferred deep link to report; none when empty
    };

    SandboxAttribution(EventStore& store, std::string session, Settings settings);

    void Start(const Platform::AttributionConfig& config) override;
    void TrackAdRevenue(const Platform::AdRevenue& record) override;

private:
    void Verbose(const std::string& line) const;

    EventStore& store_;
    std::string session_;
    Settings settings_;
    Platform::AttributionConfig config_;
    bool started_ = false;
    std::string adid_;
};

}  // namespace Sandbox
