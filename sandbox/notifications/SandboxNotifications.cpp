/*
 * Keeps a list of notifications ordered by due time and mirrors it to a JSON file, so that
 * reminders scheduled in one run are still there in the next. The constructor loads the file and
 * drops what is already due, Schedule inserts in order, and Deliver takes the due entries off the
 * front. Changes only set a dirty flag; Deliver, or the destructor at the end, does the writing.
 * Because due times are absolute clock readings rather than delays left to run, they keep their
 * meaning across restarts.
 */
#include "sandbox/notifications/SandboxNotifications.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <stdexcept>

#include "platform/clock.h"
#include "platform/engine/Log.h"
#include "platform/files.h"

namespace Sandbox {

namespace {

int64_t NowMicros() {
    return std::chrono::duration_cast<std::chrono::microseconds>(
               Platform::Clock()->Now().time_since_epoch())
        .count();
}

std::string PathIn(const std::string& dataDir) {
    return dataDir + "/" + SandboxNotifications::kFileName;
}

// One malformed entry rejects the whole list, so the caller gets either every entry or an
// exception.
std::vector<PendingNotification> Parse(const std::string& text, const std::string& path) {
    // With exceptions turned off, broken JSON yields a discarded value, which is not an object and
    // so falls into the same error as a wrong shape.
    const nlohmann::json root = nlohmann::json::parse(text, nullptr, false);
    if (!root.is_object() || !root.contains("pending") || !root["pending"].is_array())
        throw std::runtime_error(path + ": not a list of pending notifications");
    std::vector<PendingNotification> out;
    const auto& list = root["pending"];
    for (size_t i = 0; i < list.size(); ++i) {
        const auto& n = list[i];
        if (!n.is_object() || !n.contains("due_us") || !n["due_us"].is_number_integer() ||
            !n.contains("title") || !n["title"].is_string() || !n.contains("text") ||
            !n["text"].is_string())
            throw std::runtime_error(path + ": pending[" + std::to_string(i) +
                                     "] needs a title, a text and a whole due_us");
        // Title, text and due time were checked above; the icons and custom data may be absent and
        // then become empty.
        out.push_back({n["title"].get<std::string>(), n["text"].get<std::string>(),
                       n["due_us"].get<int64_t>(), n.value("small_icon", ""),
                       n.value("large_icon", ""), n.value("custom_data", "")});
    }
    // Deliver stops at the first entry that is not yet due, so the list must be in due order
    // whatever order the file has. A stable sort leaves entries with equal times in file order.
    std::stable_sort(out.begin(), out.end(),
                     [](const auto& a, const auto& b) { return a.dueMicros < b.dueMicros; });
    return out;
}

}  // namespace

SandboxNotifications::SandboxNotifications(std::string dataDir, Notifier notifier)
    : dataDir_(std::move(dataDir)), notifier_(std::move(notifier)) {
    try {
        pending_ = Read(dataDir_);
    } catch (const std::exception& e) {
        // A damaged list is kept for a look, never overwritten.
        const std::string aside = PathIn(dataDir_) + ".damaged";
        std::error_code ec;
        std::filesystem::rename(PathIn(dataDir_), aside, ec);
        Engine::Log::Error(std::string("Notification sandbox: ") + e.what() +
                           (ec ? "" : "; moved aside to " + aside) + "; starting with none");
    }
    // What fell due while the game was closed had no one to show it.
    const int64_t now = NowMicros();
    // Removal keeps the order of the remaining entries, so the list needs no new sort. An entry
    // due at exactly this microsecond counts as missed.
    const auto missed = std::remove_if(pending_.begin(), pending_.end(),
                                       [now](const auto& n) { return n.dueMicros <= now; });
    if (missed != pending_.end()) {
        Engine::Log::Info(Engine::Str("Notification sandbox: ", pending_.end() - missed,
                                      " notifications fell due while the game was closed"));
        pending_.erase(missed, pending_.end());
        // The shortened list reaches the file at the next Deliver, or at destruction if none
        // comes.
        dirty_ = true;
    }
}

SandboxNotifications::~SandboxNotifications() {
    if (dirty_) Save();
}

// Without the flag, the entries loaded by the constructor stay scheduled.
void SandboxNotifications::Initialize(bool cancelPending) {
    if (!cancelPending) return;
    pending_.clear();
    dirty_ = true;
}

void SandboxNotifications::Schedule(const Platform::LocalNotification& n) {
    PendingNotification pending{n.title, n.text, 0, n.smallIcon, n.largeIcon, n.customData};
    // A delay of 1.5 seconds adds 1,500,000 microseconds to the current time; fractions of a
    // microsecond are cut off.
    pending.dueMicros = NowMicros() + static_cast<int64_t>(n.delaySeconds * 1e6);
    // Finds the first entry due later than the new one, so entries with equal times are delivered
    // in the order they were scheduled. With dues 10, 20, 20 and 30, a new 20 goes just before the
    // 30.
    const auto at = std::upper_bound(
        pending_.begin(), pending_.end(), pending.dueMicros,
        [](int64_t due, const PendingNotification& other) { return due < other.dueMicros; });
    pending_.insert(at, std::move(pending));
    dirty_ = true;
}

void SandboxNotifications::Deliver() {
    const int64_t now = NowMicros();
    size_t due = 0;
    while (due < pending_.size() && pending_[due].dueMicros <= now) ++due;
    // Due entries are a prefix of the list, and they are erased together after the loop, so
    // indices stay valid while the notifier runs. An entry is dropped even when the notifier is
    // missing or returns false; the log line is then its only trace.
    for (size_t i = 0; i < due; ++i) {
        const PendingNotification& n = pending_[i];
        const bool shown = notifier_ && notifier_(n);
        Engine::Log::Info("Notification: " + n.title + " - " + n.text +
                          (shown ? "" : " (no desktop notifier: logged only)"));
    }
    if (due > 0) {
        pending_.erase(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(due));
        dirty_ = true;
    }
    // Also writes changes made by Schedule, Initialize or the constructor since the last save,
    // even when nothing was due.
    if (dirty_) Save();
}

void SandboxNotifications::Save() {
    nlohmann::json list = nlohmann::json::array();
    for (const PendingNotification& n : pending_)
        list.push_back({{"title", n.title},
                        {"text", n.text},
                        {"due_us", n.dueMicros},
                        {"small_icon", n.smallIcon},
                        {"large_icon", n.largeIcon},
                        {"custom_data", n.customData}});
    const std::string path = PathIn(dataDir_);
    const std::string temporary = path + ".tmp";
    // Written beside it and renamed over it: a crash leaves the old list or the new one.
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << nlohmann::json{{"pending", list}}.dump(1) << '\n';
        // Flushing brings buffered write errors to light before the stream is tested. The
        // enclosing block then closes the file ahead of the rename.
        out.flush();
        if (!out) {
            Engine::Log::Error("Notification sandbox: cannot write " + temporary);
            // The dirty flag stays set on both failure paths, so the next Deliver tries the save
            // again.
            return;
        }
    }
    std::error_code ec;
    std::filesystem::rename(temporary, path, ec);
    if (ec) {
        Engine::Log::Error("Notification sandbox: cannot replace " + path + ": " + ec.message());
        return;
    }
    dirty_ = false;
}

std::vector<PendingNotification> SandboxNotifications::Read(const std::string& dataDir) {
    const std::string path = PathIn(dataDir);
    // A week of reminders is a few KB.
    const std::optional<std::string> text = Platform::ReadFileWithin(path, 1u << 20);
    // A missing file is a normal first run and gives an empty list, while a malformed one throws
    // from Parse.
    return text ? Parse(*text, path) : std::vector<PendingNotification>{};
}

}  // namespace Sandbox
