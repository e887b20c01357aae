/*
 * Plays the part of an attribution service whose answers come from its settings. The first Start
 * stores the configuration, builds the session and attribution reports, and posts them to the main
 * thread as one task. TrackAdRevenue goes another way: it writes a revenue record to the event
 * store shared with analytics. Both take their time from NowMicros and mirror their activity to
 * the configured log forwarder.
 */
#include "sandbox/attribution/SandboxAttribution.h"

#include <cstdio>
#include <ctime>

#include "platform/engine/Log.h"
#include "platform/engine/World.h"
#include "sandbox/analytics/SandboxAnalytics.h"

namespace Sandbox {

namespace {

using Platform::AttributionCallback;
using Platform::AttributionReport;

std::string IsoTime(int64_t micros) {
    // Whole seconds only, the milliseconds in the text being fixed: 1500000 gives
    // "1970-01-01T00:00:01.000Z".
    const std::time_t seconds = static_cast<std::time_t>(micros / 1000000);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[40];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S.000Z", &utc);
    return text;
}

// A device identifier that stays the same for one session: 32 hex digits.
std::string AdidFor(const std::string& session) {
    uint64_t hash = 1469598103934665603ULL;
    // Each byte is mixed in by xor and a multiplication that wraps at 64 bits. The cast keeps
    // bytes above 127 from being sign-extended.
    for (char c : session) hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ULL;
    char text[40];
    // The second 16 digits are computed from the first 16, so they add length but no further
    // distinctness.
    std::snprintf(text, sizeof text, "%016llx%016llx", static_cast<unsigned long long>(hash),
                  static_cast<unsigned long long>(hash * 0x9E3779B97F4A7C15ULL));
    return text;
}

// Callbacks come on the main thread, during the next frame, as the engine bridge delivers.
void OnMainThread(std::function<void()> fn) {
    // Without a current world there is no frame to wait for, and the function runs inside the
    // caller.
    if (Engine::World* world = Engine::World::Current())
        world->Post(std::move(fn));
    else
        fn();
}

}  // namespace

SandboxAttribution::SandboxAttribution(EventStore& store, std::string session, Settings settings)
    : store_(store),
      session_(std::move(session)),
      settings_(std::move(settings)),
      adid_(AdidFor(session_)) {}

void SandboxAttribution::Verbose(const std::string& line) const {
    if (config_.verbose && config_.logForwarder) config_.logForwarder(line);
}

void SandboxAttribution::Start(const Platform::AttributionConfig& config) {
    if (started_) {
        Engine::Log::Warning("Attribution sandbox: already started; the second start is ignored");
        return;
    }
    started_ = true;
    // Stored before the first Verbose call, which takes its switch and forwarder from config_.
    config_ = config;
    const bool production = config.environment == Platform::AttributionEnvironment::Production;
    Verbose(std::string("[Adjust]i: Environment: ") + (production ? "production" : "sandbox") +
            (config.appToken.empty() ? ", no app token" : ""));
    Verbose("[Adjust]v: Session " + session_ + " starting");

    const std::string time = IsoTime(NowMicros());
    AttributionReport session;
    session.fields["Message"] =
        settings_.sessionFails ? "Session failed (sandbox)" : "Session tracked";
    session.fields["Timestamp"] = time;
    session.fields["Adid"] = adid_;
    session.fields["JsonResponse"] = "{\"adid\":\"" + adid_ + "\",\"timestamp\":\"" + time + "\"}";
    // Follows the same setting as the message and the callback kind, so a failed session is also
    // reported as one to be retried.
    session.willRetry = settings_.sessionFails;
    const auto sessionKind = settings_.sessionFails ? AttributionCallback::SessionFailure
                                                    : AttributionCallback::SessionSuccess;

    AttributionReport attribution;
    attribution.fields["TrackerName"] = "Organic";
    attribution.fields["TrackerToken"] = "sbx0rg";
    attribution.fields["Network"] = "Organic";
    attribution.fields["Adid"] = adid_;

    auto callback = config.callback;
    const std::string deeplink = settings_.deeplink;
    // Captures copies and not the service, as the task may run after Start has returned. The order
    // is fixed: session result, attribution, then the deep link if one is set. Attribution is
    // delivered even when the session fails.
    OnMainThread([callback, sessionKind, session, attribution, deeplink] {
        if (!callback) return;
        callback(sessionKind, session);
        callback(AttributionCallback::Attribution, attribution);
        if (!deeplink.empty()) {
            AttributionReport link;
            link.fields["DeeplinkURL"] = deeplink;
            callback(AttributionCallback::DeferredDeeplink, link);
        }
    });
}

void SandboxAttribution::TrackAdRevenue(const Platform::AdRevenue& record) {
    StoredRecord stored;
    // The kind tells this record from an analytics event in the shared table; the revenue source
    // goes into the name, where Read's prefix filter can find it.
    stored.kind = StoredRecord::Kind::Revenue;
    stored.timeMicros = NowMicros();
    stored.session = session_;
    stored.name = record.source;
    stored.amount = record.revenue;
    stored.currency = record.currency;
    store_.Add(std::move(stored));
    Verbose("[Adjust]v: Ad revenue " + Engine::ToText(record.revenue) + " " + record.currency +
            " from " + record.source);
}

}  // namespace Sandbox
