/*
 * Starts the attribution service and writes what it reports back to the log. Start hands over a
 * configuration whose callback leads to OnCallback, which picks one handler by callback kind; the
 * handlers print a headline and, except for the deep link, pass their field list to LogFields.
 * They share the verboseLog switch, which decides whether private fields, the deep link address
 * and the service's own forwarded lines appear.
 */
#include "services/analytics/AdjustManager.h"

#include <initializer_list>
#include <utility>

namespace PluginManager {

namespace {

using Platform::AttributionReport;

// A field line pairs the text shown before the value with the report's field name. Private
// fields (advertising identifiers, server responses) are logged only with the verbose switch.
struct Field {
    std::string_view label;
    std::string_view key;
    // Defaults to public, so a new field that identifies a device or user has to be marked true
    // explicitly.
    bool isPrivate = false;
};

constexpr Field kMessage{"Message: ", "Message"};
constexpr Field kTimestamp{"Timestamp: ", "Timestamp"};
constexpr Field kAdid{"Adid: ", "Adid", true};
constexpr Field kEventToken{"EventToken: ", "EventToken"};
constexpr Field kCallbackId{"CallbackId: ", "CallbackId"};
constexpr Field kJsonResponse{"JsonResponse: ", "JsonResponse", true};

// Absent fields are skipped.
void LogFields(const AttributionReport& report, bool verbose, std::initializer_list<Field> fields) {
    // Lines come out in the order of the list passed in, not in that of the report.
    for (const Field& field : fields) {
        if (field.isPrivate && !verbose) continue;
        const auto found = report.fields.find(std::string(field.key));
        if (found != report.fields.end())
            Engine::Log::Info(std::string(field.label) + found->second);
    }
}

// The retry flag is a member of the report, not an entry in its fields, so LogFields cannot print
// it; the two failure handlers add it after the fields.
void LogWillRetry(const AttributionReport& report) {
    Engine::Log::Info("WillRetry: " + Engine::ToText(report.willRetry));
}

}  // namespace

void AdjustManager::Start() {
    Platform::AttributionConfig config;
    config.appToken = appToken;
    config.environment = Platform::AttributionEnvironment::Production;
    config.verbose = verboseLog;
    if (verboseLog) config.logForwarder = [](std::string_view line) { Engine::Log::Info(line); };
    // The service delivers on the main thread; a callback after this component is gone is
    // dropped.
    Engine::Ref<AdjustManager> self = this;
    config.callback = [self](Platform::AttributionCallback kind, const AttributionReport& r) {
        if (AdjustManager* manager = self.Get()) manager->OnCallback(kind, r);
    };
    // The configuration has to be complete by now, callback included, since this call starts the
    // service with it.
    Platform::Attribution()->Start(config);
}

// A kind with no case here is ignored without a log line, so a new one needs both a case and a
// handler.
void AdjustManager::OnCallback(Platform::AttributionCallback kind, const AttributionReport& r) {
    using Platform::AttributionCallback;
    switch (kind) {
        case AttributionCallback::EventSuccess:
            EventSuccessCallback(r);
            break;
        case AttributionCallback::EventFailure:
            EventFailureCallback(r);
            break;
        case AttributionCallback::SessionSuccess:
            SessionSuccessCallback(r);
            break;
        case AttributionCallback::SessionFailure:
            SessionFailureCallback(r);
            break;
        case AttributionCallback::Attribution:
            AttributionChangedCallback(r);
            break;
        case AttributionCallback::DeferredDeeplink:
            DeferredDeeplinkCallback(r);
            break;
    }
}

void AdjustManager::EventSuccessCallback(const AttributionReport& report) const {
    Engine::Log::Info("Event tracked successfully!");
    // Without the verbose switch at most four of these six appear: message, timestamp, event token
    // and callback id.
    LogFields(report, verboseLog,
              {kMessage, kTimestamp, kAdid, kEventToken, kCallbackId, kJsonResponse});
}

void AdjustManager::EventFailureCallback(const AttributionReport& report) const {
    Engine::Log::Info("Event tracking failed!");
    LogFields(report, verboseLog,
              {kMessage, kTimestamp, kAdid, kEventToken, kCallbackId, kJsonResponse});
    LogWillRetry(report);
}

void AdjustManager::SessionSuccessCallback(const AttributionReport& report) const {
    Engine::Log::Info("Session tracked successfully!");
    // Without the verbose switch only the message and timestamp can appear here.
    LogFields(report, verboseLog, {kMessage, kTimestamp, kAdid, kJsonResponse});
}

void AdjustManager::SessionFailureCallback(const AttributionReport& report) const {
    Engine::Log::Info("Session tracking failed!");
    LogFields(report, verboseLog, {kMessage, kTimestamp, kAdid, kJsonResponse});
    LogWillRetry(report);
}

void AdjustManager::AttributionChangedCallback(const AttributionReport& report) const {
    Engine::Log::Info("Attribution changed!");
    // These labels serve this handler alone, so they are written in place; the last one reads the
    // same "Adid" entry as kAdid and is private too.
    LogFields(report, verboseLog,
              {{"Tracker name: ", "TrackerName"},
               {"Tracker token: ", "TrackerToken"},
               {"Network: ", "Network"},
               {"Campaign: ", "Campaign"},
               {"Adgroup: ", "Adgroup"},
               {"Creative: ", "Creative"},
               {"Click label: ", "ClickLabel"},
               {"ADID: ", "Adid", true}});
}

void AdjustManager::DeferredDeeplinkCallback(const AttributionReport& report) const {
    Engine::Log::Info("Deferred deeplink reported!");
    // Looked up directly because a missing link gets a line of its own, where LogFields would skip
    // it. Without the verbose switch a link that is present leaves only the headline.
    const auto link = report.fields.find("DeeplinkURL");
    if (link == report.fields.end())
        Engine::Log::Info("Deeplink URL is null!");
    else if (verboseLog)
        Engine::Log::Info("Deeplink URL: " + link->second);
}

}  // namespace PluginManager
