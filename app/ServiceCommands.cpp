/*
 * Prints the events or pending notifications kept in a data folder, as text lines or as JSON. The
 * command line is read in full first, then one of two printers reads the records and writes them
 * out. Times stay in microseconds since the epoch for filtering and arithmetic and become local
 * time only for display. The exit code is 0 for output or help, 1 when reading the data throws and
 * 2 for a bad command line.
 */
#include "app/ServiceCommands.h"

#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>

#include "app/Cli.h"
#include "platform/clock.h"
#include "platform/engine/Log.h"
#include "sandbox/analytics/EventStore.h"
#include "sandbox/notifications/SandboxNotifications.h"

namespace App {

namespace {

using Sandbox::StoredRecord;

// Both "ago" and "in" times are measured from the platform clock, not from the system clock
// directly.
int64_t NowMicros() {
    return std::chrono::duration_cast<std::chrono::microseconds>(
               Platform::Clock()->Now().time_since_epoch())
        .count();
}

// "2026-12-24 19:00:00.123" in local time.
std::string LocalTime(int64_t micros, bool withMillis) {
    const std::time_t seconds = static_cast<std::time_t>(micros / 1000000);
    std::tm local{};
    localtime_r(&seconds, &local);
    char text[48];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
    std::string out = text;
    if (withMillis) {
        char millis[8];
        // The remainder drops the whole seconds: 5123456 micros is 5123 ms, which prints as ".123"
        // after second 5.
        std::snprintf(millis, sizeof millis, ".%03d", static_cast<int>((micros / 1000) % 1000));
        out += millis;
    }
    return out;
}

// A moment on the command line: local "YYYY-MM-DD", "YYYY-MM-DD HH:MM[:SS]" (or with "T"),
// or a time ago: "30s", "15m", "2h", "7d".
std::optional<int64_t> ParseSince(const std::string& text) {
    // A time ago needs at least one digit and a unit letter. Whatever does not fit that form falls
    // through to the date parser below.
    if (text.size() >= 2) {
        char* end = nullptr;
        errno = 0;
        const long long n = std::strtoll(text.c_str(), &end, 10);
        const std::string unit(end);
        // Exactly one character may follow the number. "2026-12-24" also starts with a number, but
        // leaves "-12-24", so it goes on to be read as a date.
        if (end != text.c_str() && errno == 0 && n >= 0 && unit.size() == 1) {
            const long long scale = unit == "s"   ? 1
                                    : unit == "m" ? 60
                                    : unit == "h" ? 3600
                                    : unit == "d" ? 86400
                                                  : 0;
            // The limit of 100 years of 365 days keeps the multiplication within 64 bits. For days
            // it means n below 36500; "7d" goes back 7 * 86400 = 604800 seconds.
            if (scale != 0 && n < 100LL * 365 * 86400 / scale)
                return NowMicros() - n * scale * 1000000;
        }
    }
    // Zeroed first, so a date without a time means local midnight.
    std::tm local{};
    int consumed = 0;
    // %n stores how many characters the date took and does not count towards the 3 matched fields.
    if (std::sscanf(text.c_str(), "%4d-%2d-%2d%n", &local.tm_year, &local.tm_mon, &local.tm_mday,
                    &consumed) != 3)
        return std::nullopt;
    std::string rest = text.substr(static_cast<size_t>(consumed));
    if (!rest.empty()) {
        if (rest[0] != ' ' && rest[0] != 'T') return std::nullopt;
        int used = 0;
        // The second %n overwrites the first only when seconds were read. " 19:00" gives used = 5
        // and " 19:00:05" gives used = 8.
        const int got = std::sscanf(rest.c_str() + 1, "%2d:%2d%n:%2d%n", &local.tm_hour,
                                    &local.tm_min, &used, &local.tm_sec, &used);
        // The extra 1 is the separator. Requiring the whole rest to be used rejects trailing text:
        // " 19:00:" has 7 characters, but only 5 + 1 are accounted for.
        if (got < 2 || rest.size() != static_cast<size_t>(used) + 1) return std::nullopt;
    }
    // Checked while the month still counts from 1. The lower bounds are needed because %d also
    // accepts a minus sign.
    if (local.tm_mon < 1 || local.tm_mon > 12 || local.tm_mday < 1 || local.tm_mday > 31 ||
        local.tm_hour > 23 || local.tm_min > 59 || local.tm_sec > 59 || local.tm_hour < 0 ||
        local.tm_min < 0 || local.tm_sec < 0)
        return std::nullopt;
    // struct tm counts years from 1900 and months from 0, so 2026-12 becomes 126 and 11.
    local.tm_year -= 1900;
    local.tm_mon -= 1;
    // A negative value lets mktime work out whether daylight saving time applies on that date.
    local.tm_isdst = -1;
    const std::time_t t = std::mktime(&local);
    if (t == static_cast<std::time_t>(-1)) return std::nullopt;
    return static_cast<int64_t>(t) * 1000000;
}

// Revenue records return early with source, amount and currency; only events carry a name and
// parameters. The local time is for reading, while time_us keeps the exact value.
nlohmann::json RecordJson(const StoredRecord& r) {
    nlohmann::json j = {{"kind", r.kind == StoredRecord::Kind::Revenue ? "revenue" : "event"},
                        {"time", LocalTime(r.timeMicros, true)},
                        {"time_us", r.timeMicros},
                        {"session", r.session}};
    if (r.kind == StoredRecord::Kind::Revenue) {
        j["source"] = r.name;
        j["amount"] = r.amount;
        j["currency"] = r.currency;
        return j;
    }
    j["name"] = r.name;
    // An array of objects, not one object keyed by name, keeps the stored order and any repeated
    // names.
    nlohmann::json parameters = nlohmann::json::array();
    for (const auto& p : r.parameters) {
        nlohmann::json value = p.value;
        // Values are held as text. Only those typed "double" become JSON numbers; the rest stay
        // strings.
        if (p.type == "double") value = std::strtod(p.value.c_str(), nullptr);
        parameters.push_back({{"name", p.name}, {"type", p.type}, {"value", value}});
    }
    j["parameters"] = parameters;
    return j;
}

// Stored text reaches a terminal: a value sent by a remote document or a player-made name
// must not be able to send it escape sequences or break the one-line-a-record form.
std::string RecordLine(const StoredRecord& r) {
    using Engine::Escaped;
    // Appended piece by piece: GCC's -O3 sees a false overlap in `"\"" + text + "\""`.
    std::string line = LocalTime(r.timeMicros, true);
    line.append("  ").append(Escaped(r.session)).append("  ");
    if (r.kind == StoredRecord::Kind::Revenue) {
        line.append("revenue  ").append(Escaped(r.name)).append("  ");
        return line.append(Engine::ToText(r.amount)).append(" ").append(Escaped(r.currency));
    }
    line.append("event    ").append(Escaped(r.name));
    for (const auto& p : r.parameters) {
        line.append("  ").append(Escaped(p.name)).append("=");
        // Quotes mark text values, so a text "3" can be told from a number 3.
        const bool quoted = p.type == "text";
        if (quoted) line.push_back('"');
        line.append(Escaped(p.value));
        if (quoted) line.push_back('"');
    }
    return line;
}

// The options both commands accept; the event filter is kept apart because notifications has no
// use for it.
struct Common {
    std::string dataDir;
    bool json = false;
};

const char* const kEventsLine =
    "inkdots events [--since TIME] [--name PREFIX] [--json] [--data-dir DIR]\n";
const char* const kNotificationsLine = "inkdots notifications [--json] [--data-dir DIR]\n";
const char* const kTimeNote =
    "TIME is local \"YYYY-MM-DD[ HH:MM[:SS]]\" or a time ago: 30s, 15m, 2h, 7d\n";

// Returns the exit code for a bad command line, so callers can report and leave in one statement.
// The usage lines bring their own line breaks, and the seven spaces align the second under the
// first.
int Usage(std::FILE* err, const std::string& why) {
    std::fprintf(err, "inkdots: %s\nusage: %s       %s%s", why.c_str(), kEventsLine,
                 kNotificationsLine, kTimeNote);
    return 2;
}

// What `inkdots COMMAND --help` prints.
void Help(const std::string& command, std::FILE* out) {
    if (command == "events")
        std::fprintf(out, "usage: %s%s", kEventsLine, kTimeNote);
    else
        std::fprintf(out, "usage: %s", kNotificationsLine);
}

// The records are read completely before anything is printed, so a failed read leaves out empty
// and only err gets a message.
int Events(const Common& common, const Sandbox::EventStore::Filter& filter, std::FILE* out,
           std::FILE* err) {
    std::vector<StoredRecord> records;
    try {
        records = Sandbox::EventStore::Read(common.dataDir, filter);
    } catch (const std::exception& e) {
        std::fprintf(err, "inkdots events: %s\n", e.what());
        return 1;
    }
    if (common.json) {
        // Starting from an explicit array makes an empty result print as [] and not null, so JSON
        // readers need no special case.
        nlohmann::json list = nlohmann::json::array();
        for (const StoredRecord& r : records) list.push_back(RecordJson(r));
        std::fprintf(out, "%s\n", list.dump(2).c_str());
        return 0;
    }
    if (records.empty()) std::fprintf(out, "no events in %s\n", common.dataDir.c_str());
    for (const StoredRecord& r : records) std::fprintf(out, "%s\n", RecordLine(r).c_str());
    return 0;
}

// Formats a time left, cut down to whole minutes. 93780 seconds are 1563 minutes: 1 day, 26 % 24 =
// 2 hours and 3 minutes, so "in 1d 02h 03m". A notification already due shows "in 0h 00m".
std::string InTime(int64_t micros) {
    const long long minutes = std::max<long long>(0, micros / 60000000);
    char text[32];
    if (minutes >= 24 * 60)
        std::snprintf(text, sizeof text, "in %lldd %02lldh %02lldm", minutes / 1440,
                      minutes / 60 % 24, minutes % 60);
    else
        std::snprintf(text, sizeof text, "in %lldh %02lldm", minutes / 60, minutes % 60);
    return text;
}

int Notifications(const Common& common, std::FILE* out, std::FILE* err) {
    std::vector<Sandbox::PendingNotification> pending;
    try {
        pending = Sandbox::SandboxNotifications::Read(common.dataDir);
    } catch (const std::exception& e) {
        std::fprintf(err, "inkdots notifications: %s\n", e.what());
        return 1;
    }
    // Taken once, so the time left in every line is measured from the same moment.
    const int64_t now = NowMicros();
    if (common.json) {
        nlohmann::json list = nlohmann::json::array();
        for (const auto& n : pending)
            list.push_back({{"due", LocalTime(n.dueMicros, false)},
                            {"due_us", n.dueMicros},
                            {"title", n.title},
                            {"text", n.text},
                            {"small_icon", n.smallIcon},
                            {"large_icon", n.largeIcon}});
        std::fprintf(out, "%s\n", list.dump(2).c_str());
        return 0;
    }
    if (pending.empty())
        std::fprintf(out, "no notifications pending in %s\n", common.dataDir.c_str());
    for (const auto& n : pending)
        std::fprintf(out, "%s  %-14s  %s - %s\n", LocalTime(n.dueMicros, false).c_str(),
                     InTime(n.dueMicros - now).c_str(), Engine::Escaped(n.title).c_str(),
                     Engine::Escaped(n.text).c_str());
    return 0;
}

}  // namespace

bool IsServiceCommand(std::string_view word) {
    return word == "events" || word == "notifications";
}

// Expects the command word in args[0]; at() throws on an empty list. Words other than "events" are
// handled as notifications, so check with IsServiceCommand first. When an option is repeated, the
// last value wins.
int RunServiceCommand(const std::vector<std::string>& args, std::FILE* out, std::FILE* err) {
    const std::string& command = args.at(0);
    Common common;
    Sandbox::EventStore::Filter filter;
    for (size_t i = 1; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next argument as the option's value and moves i past it, so the loop does not
        // read it as an option. A missing or empty value gives null and leaves i alone.
        auto value = [&]() -> const std::string* {
            if (i + 1 >= args.size() || args[i + 1].empty()) return nullptr;
            return &args[++i];
        };
        // Help ends the run at once, but a bad option before it has already been reported as an
        // error.
        if (a == "--help" || a == "-h") {
            Help(command, out);
            return 0;
        } else if (a == "--json") {
            common.json = true;
        } else if (a == "--data-dir") {
            const std::string* v = value();
            if (!v) return Usage(err, "missing value for --data-dir");
            common.dataDir = *v;
        } else if (command == "events" && a == "--since") {
            const std::string* v = value();
            if (!v) return Usage(err, "missing value for --since");
            // An empty result means the text was not understood. It must be caught here, since a
            // filter without sinceMicros is also what a run without --since has.
            filter.sinceMicros = ParseSince(*v);
            if (!filter.sinceMicros) return Usage(err, "--since cannot read \"" + *v + "\"");
        } else if (command == "events" && a == "--name") {
            const std::string* v = value();
            if (!v) return Usage(err, "missing value for --name");
            filter.namePrefix = *v;
        } else {
            return Usage(err, "unknown option " + a + " for " + command);
        }
    }
    // The default folder is looked up only when none was given, and it can come back empty too,
    // hence the second check.
    if (common.dataDir.empty()) common.dataDir = DefaultDataDir();
    if (common.dataDir.empty()) return Usage(err, "no data folder: give --data-dir");
    return command == "events" ? Events(common, filter, out, err) : Notifications(common, out, err);
}

}  // namespace App
