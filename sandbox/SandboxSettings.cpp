/*
 * Turns the sandbox's JSON text into a SandboxSettings and gathers faults in a list.
 * ReadSandboxSettings fetches the file and hands its text to ParseSandboxSettings, which passes
 * the sections to one shared Reader. The Reader writes a field only after checking it, so an
 * absent or faulty key leaves the default in place. Its errors go straight into the result being
 * built; once there is text, only a parse failure or a document that is not an object ends the
 * reading early. AdErrorName stands apart and serves the advert sandbox.
 */
#include "sandbox/SandboxSettings.h"

#include <cmath>
#include <nlohmann/json.hpp>
#include <optional>
#include <type_traits>

#include "platform/engine/Log.h"
#include "platform/files.h"

namespace Sandbox {

namespace {

using Json = nlohmann::json;

// Reads one field into `out` when present and of the right kind; otherwise records an error.
class Reader {
public:
    Reader(std::string file, std::vector<std::string>& errors)
        : file_(std::move(file)), errors_(errors) {}

    // T is deduced from `out`, `min` and `max` together, so the limits at a call must have the
    // field's exact type: 0u for the seed, 1L for a long. Both limits are themselves allowed
    // values.
    template <class T>
    void Number(const Json& object, const char* key, const std::string& where, T& out, T min,
                T max) {
        const auto it = object.find(key);
        if (it == object.end()) return;
        const std::string range = std::string(std::is_floating_point_v<T> ? "a" : "a whole") +
                                  " number from " + Engine::ToText(min) + " to " +
                                  Engine::ToText(max);
        if (!it->is_number()) return Fail(where + key, range);
        // Read wide, so a negative number is not wrapped into an unsigned field.
        const double value = it->get<double>();
        // A whole field takes 2.0 but not 2.5. The limits are checked before the cast, which would
        // be undefined for a value outside T.
        const bool whole = std::is_floating_point_v<T> || std::floor(value) == value;
        if (!whole || value < static_cast<double>(min) || value > static_cast<double>(max))
            return Fail(where + key, range);
        out = static_cast<T>(value);
    }
    void Bool(const Json& object, const char* key, const std::string& where, bool& out) {
        const auto it = object.find(key);
        if (it == object.end()) return;
        if (!it->is_boolean()) return Fail(where + key, "true or false");
        out = it->get<bool>();
    }
    void Text(const Json& object, const char* key, const std::string& where, std::string& out) {
        const auto it = object.find(key);
        if (it == object.end()) return;
        if (!it->is_string()) return Fail(where + key, "text");
        out = it->get<std::string>();
    }
    // The pointer leads into `object`, so it is valid only while the document lives. Null covers
    // both an absent section and one of the wrong kind, but only the second is an error.
    const Json* Object(const Json& object, const char* key) {
        const auto it = object.find(key);
        if (it == object.end()) return nullptr;
        if (!it->is_object()) {
            Fail(key, "an object");
            return nullptr;
        }
        return &*it;
    }
    // One of the names `isName` accepts, listed in `names` for the error.
    template <class IsName>
    void Choice(const Json& object, const char* key, const std::string& where, std::string& out,
                IsName isName, const std::string& names) {
        // Works on a copy so that a refused name never reaches `out`. Text leaves the copy alone
        // when the key is absent or not text, and the equality test then returns without a second
        // error.
        std::string value = out;
        Text(object, key, where, value);
        if (value == out) return;
        if (!isName(value)) return Fail(where + key, "one of " + names + ", not \"" + value + "\"");
        out = value;
    }
    void Fail(const std::string& field, const std::string& expected) {
        errors_.push_back(file_ + ": \"" + field + "\" must be " + expected);
    }

private:
    std::string file_;
    std::vector<std::string>& errors_;
};

// `f` arrives holding the format's defaults, so a key left out keeps them: a rewarded section
// without "revenue" still pays 0.012. `at` puts the section in front of the field in errors, as in
// "banner.latency".
void ReadFormat(Reader& r, const Json& o, const std::string& name, FormatSettings& f) {
    const std::string at = name + ".";
    r.Number(o, "latency", at, f.latency, 0.0f, 3600.0f);
    r.Number(o, "fill_rate", at, f.fillRate, 0.0, 1.0);
    r.Number(o, "fail_code", at, f.failCode, -100000, 100000);
    r.Bool(o, "display_failure", at, f.displayFailure);
    r.Number(o, "revenue", at, f.revenue, 0.0, 1.0e9);
    r.Text(o, "network", at, f.network);
    r.Number(o, "close_after", at, f.closeAfter, 0.0f, 3600.0f);
    r.Number(o, "watch_seconds", at, f.watchSeconds, 0.0f, 3600.0f);
}

// Used only in the error text; the check itself goes by the platform's name functions, so a change
// to the status names must be made here too.
constexpr const char* kStatusNames =
    "Available, UnavailableDisabled, UnavailableInvalid, UnavailableMissing, "
    "UnavailablePermission, UnavailableUpdateRequired, UnavailableUpdating, UnavailableOther";

void ReadServices(Reader& r, const Json& doc, SandboxSettings& s) {
    if (const Json* o = r.Object(doc, "analytics")) {
        std::string status(Platform::DependencyStatusName(s.analytics.dependencyStatus));
        r.Choice(
            *o, "dependency_status", "analytics.", status,
            [](const std::string& name) {
                // The round trip catches an unknown name: whatever status it is turned into has a
                // different name.
                return Platform::DependencyStatusName(Platform::DependencyStatusFromName(name)) ==
                       name;
            },
            kStatusNames);
        s.analytics.dependencyStatus = Platform::DependencyStatusFromName(status);
    }
    if (const Json* o = r.Object(doc, "attribution")) {
        AttributionSettings& a = s.attribution;
        r.Text(*o, "app_token", "attribution.", a.appToken);
        // The flag is turned into its word so that Choice can treat it as the current value, then
        // back; an absent or refused word gives the same flag again.
        std::string session = a.sessionFails ? "failure" : "success";
        r.Choice(
            *o, "session", "attribution.", session,
            [](const std::string& name) { return name == "success" || name == "failure"; },
            "success, failure");
        a.sessionFails = session == "failure";
        r.Text(*o, "deeplink", "attribution.", a.deeplink);
    }
    if (const Json* o = r.Object(doc, "review")) {
        ReviewSettings& v = s.review;
        r.Number(*o, "request_error", "review.", v.requestError, -1000000, 1000000);
        r.Number(*o, "request_frames", "review.", v.requestFrames, 0, 1000000);
        r.Number(*o, "dialogs_per_year", "review.", v.dialogsPerYear, 0, 1000000);
    }
}

}  // namespace

SettingsResult ParseSandboxSettings(const std::string& text, const std::string& name) {
    SettingsResult result;
    Json doc;
    try {
        doc = Json::parse(text);
    } catch (const Json::exception& e) {
        // Says where: line and column, or a number too large for a double.
        result.errors.push_back(name + ": " + e.what());
        return result;
    }
    if (!doc.is_object()) {
        result.errors.push_back(name + ": must hold one object");
        return result;
    }
    SandboxSettings& s = result.settings;
    Reader r(name, result.errors);
    r.Number(doc, "seed", "", s.seed, 0u, 0xffffffffu);
    r.Number(doc, "initialise_delay", "", s.initialiseDelay, 0.0f, 3600.0f);
    if (const Json* o = r.Object(doc, "banner")) ReadFormat(r, *o, "banner", s.banner);
    if (const Json* o = r.Object(doc, "interstitial"))
        ReadFormat(r, *o, "interstitial", s.interstitial);
    if (const Json* o = r.Object(doc, "rewarded")) ReadFormat(r, *o, "rewarded", s.rewarded);
    if (const Json* o = r.Object(doc, "app_open")) {
        AppOpenSettings& a = s.appOpen;
        r.Number(*o, "latency", "app_open.", a.latency, 0.0f, 3600.0f);
        r.Number(*o, "fill_rate", "app_open.", a.fillRate, 0.0, 1.0);
        r.Text(*o, "fail_message", "app_open.", a.failMessage);
        r.Bool(*o, "display_failure", "app_open.", a.displayFailure);
        // Number passes values through a double, which holds every whole number up to 2^53
        // exactly; a higher limit would let accepted amounts be rounded.
        r.Number(*o, "revenue_micros", "app_open.", a.revenueMicros, int64_t{0}, int64_t{1} << 53);
        r.Text(*o, "currency", "app_open.", a.currency);
        r.Number(*o, "close_after", "app_open.", a.closeAfter, 0.0f, 3600.0f);
    }
    if (const Json* o = r.Object(doc, "remote_config")) {
        RemoteConfigSettings& c = s.remoteConfig;
        r.Text(*o, "url", "remote_config.", c.url);
        r.Number(*o, "connect_timeout", "remote_config.", c.connectTimeoutSeconds, 1L, 300L);
        r.Number(*o, "timeout", "remote_config.", c.timeoutSeconds, 1L, 600L);
        r.Number(*o, "max_bytes", "remote_config.", c.maxBytes, 16L, 16L * 1024 * 1024);
    }
    ReadServices(r, doc, s);
    return result;
}

// A FileError becomes an error whatever `required` says, absent text is an error only when
// required, and otherwise the parser decides. `path` also serves as the name in the parser's
// errors.
SettingsResult ReadSandboxSettings(const std::string& path, bool required) {
    SettingsResult result;
    std::optional<std::string> text;
    try {
        text = Platform::ReadFileWithin(path, kSettingsMaxBytes);
    } catch (const Platform::FileError& e) {
        result.errors.push_back(e.what());
        return result;
    }
    if (!text) {
        if (required) result.errors.push_back(path + ": cannot be read");
        return result;
    }
    return ParseSandboxSettings(*text, path);
}

// The advert sandbox itself uses 204, -1, -23 and -4205; the other codes reach it through
// "fail_code". A code not listed, such as 7, still fails a load, under the name UNKNOWN.
std::string AdErrorName(int code) {
    switch (code) {
        case 204:
            return "NO_FILL";
        case -1:
            return "UNSPECIFIED";
        case -1001:
            return "NETWORK_TIMEOUT";
        case -1009:
            return "NO_NETWORK";
        case -5001:
            return "AD_LOAD_FAILED";
        case -23:
            return "FULLSCREEN_AD_ALREADY_SHOWING";
        case -4205:
            return "AD_DISPLAY_FAILED";
        default:
            return "UNKNOWN";
    }
}

}  // namespace Sandbox
