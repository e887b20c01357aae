/*
 * Turns analytics calls into records for the event store. LogEvent stamps each event with the time
 * and session and queues it; ReleaseDefaultApp waits for the queue to be written. Collection
 * switches and user properties are only logged and do not affect what is stored.
 */
#include "sandbox/analytics/SandboxAnalytics.h"

#include "platform/clock.h"
#include "platform/engine/Log.h"

namespace Sandbox {

int64_t NowMicros() {
    return std::chrono::duration_cast<std::chrono::microseconds>(
               Platform::Clock()->Now().time_since_epoch())
        .count();
}

SandboxAnalytics::SandboxAnalytics(EventStore& store, std::string session, Settings settings)
    : store_(store), session_(std::move(session)), settings_(settings) {}

void SandboxAnalytics::CheckDependencies(std::function<void(Platform::DependencyStatus)> done) {
    // Answers inside the call, so the caller must be ready for the callback before this returns.
    if (done) done(settings_.dependencyStatus);
}

void SandboxAnalytics::SetCollectionEnabled(bool enabled) {
    Engine::Log::Info("Analytics sandbox: collection " + std::string(enabled ? "on" : "off"));
}

void SandboxAnalytics::SetUserProperty(std::string_view name, std::string_view value) {
    Engine::Log::Info("Analytics sandbox: user property " + std::string(name) + " = " +
                      std::string(value));
}

void SandboxAnalytics::LogEvent(std::string_view name,
                                const std::vector<Platform::AnalyticsParameter>& parameters) {
    StoredRecord record;
    record.timeMicros = NowMicros();
    record.session = session_;
    record.name = name;
    for (const Platform::AnalyticsParameter& p : parameters) {
        // The type is stored beside the text form, so "3" sent as text stays distinct from a
        // number.
        if (const auto* text = std::get_if<std::string>(&p.value))
            record.parameters.push_back({p.name, "text", *text});
        else
            record.parameters.push_back(
                {p.name, "double", Engine::ToText(std::get<double>(p.value))});
    }
    store_.Add(std::move(record));
}

void SandboxAnalytics::ReleaseDefaultApp() {
    // Blocks until the worker has dealt with all queued records.
    store_.Flush();
}

}  // namespace Sandbox
