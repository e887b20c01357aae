/*
 * Answers review requests after a set number of frames and decides at each launch whether the
 * rating dialog may open. The record on disk is the only memory between launches: ShownWithinYear
 * and RatedAt read the file afresh at each call, and Save rewrites it whole. A launch first reads
 * the times shown and the rating, then either completes a frame later or records the new time and
 * opens the dialog, whose callback stores a rating before it tells the caller. Since Save replaces
 * both values together, SaveShown and SaveRated each read the half they do not change and pass it
 * along.
 */
#include "sandbox/review/SandboxReview.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>

#include "platform/clock.h"
#include "platform/engine/Log.h"
#include "platform/engine/World.h"
#include "platform/files.h"
#include "sandbox/review/RatingDialog.h"

namespace Sandbox {

namespace {

// The LL suffix makes the whole product 64-bit: 31,536,000,000,000 microseconds would overflow a
// 32-bit int.
constexpr int64_t kYearMicros = 365LL * 24 * 3600 * 1000000;

int64_t NowMicros() {
    return std::chrono::duration_cast<std::chrono::microseconds>(
               Platform::Clock()->Now().time_since_epoch())
        .count();
}

// Runs `fn` on the main thread `frames` frames from now.
void AfterFrames(int frames, std::function<void()> fn) {
    // With no world to post to, or no frames left, `fn` runs at once, inside the caller's own
    // call. Otherwise each post counts one down: 2 posts 1, 1 posts 0, and 0 runs `fn`.
    Engine::World* world = Engine::World::Current();
    if (!world || frames <= 0) {
        fn();
        return;
    }
    // The lambda is mutable so that `fn` can be moved on from post to post; in a const lambda the
    // move would be a copy.
    world->Post([frames, fn = std::move(fn)]() mutable { AfterFrames(frames - 1, std::move(fn)); });
}

// The quota file's contents; null when there is none.
nlohmann::json ReadRecord(const std::string& path) {
    std::optional<std::string> text;
    try {
        // A few times shown: anything near the limit is not a quota file.
        text = Platform::ReadFileWithin(path, 64u << 10);
    } catch (const Platform::FileError& e) {
        // A file that cannot be read gives the same null as a missing one, but leaves an error
        // line.
        Engine::Log::Error(std::string("Review sandbox: ") + e.what() + "; the quota starts again");
        return nullptr;
    }
    if (!text) return nullptr;
    // Exceptions are off, so broken JSON gives a discarded value, which is neither null nor an
    // object. ShownWithinYear therefore reports it, while a missing file passes in silence.
    return nlohmann::json::parse(*text, nullptr, false);
}

}  // namespace

SandboxReview::SandboxReview(std::string dataDir, Settings settings)
    : dataDir_(std::move(dataDir)), settings_(settings) {}

void SandboxReview::RequestReviewFlow(
    std::function<void(int, std::shared_ptr<Platform::ReviewTicket>)> done) {
    const int error = settings_.requestError;
    // A failed request carries a null ticket and uses up no number; granted tickets count from 1.
    auto ticket = error == 0 ? std::make_shared<Platform::ReviewTicket>() : nullptr;
    if (ticket) ticket->id = ++nextTicket_;
    AfterFrames(settings_.requestFrames, [done = std::move(done), error, ticket] {
        if (done) done(error, ticket);
    });
}

void SandboxReview::LaunchReviewFlow(const Platform::ReviewTicket&, std::function<void()> done) {
    bool mended = false;
    std::vector<int64_t> shown = ShownWithinYear(&mended);
    Engine::World* world = Engine::World::Current();
    const bool rated = Rated();
    // With a quota of 3, two times within the year still allow a dialog and three do not. A quota
    // of 0 shows none.
    if (!world || rated || static_cast<int>(shown.size()) >= settings_.dialogsPerYear) {
        // Times taken as now are kept so, or they would stay ahead of the clock.
        if (mended) SaveShown(shown);
        Engine::Log::Info(rated ? std::string("Review sandbox: rated before: nothing shown")
                                : Engine::Str("Review sandbox: ", shown.size(),
                                              " dialogs within a year, quota ",
                                              settings_.dialogsPerYear, ": nothing shown"));
        // Completion waits a frame here too, so while a world is running `done` does not run
        // inside the launch call.
        AfterFrames(1, [done = std::move(done)] {
            if (done) done();
        });
        return;
    }
    // The time is saved before the dialog opens, so a dialog closed without a rating, or lost with
    // its scene, still counts against the quota.
    shown.push_back(NowMicros());
    SaveShown(shown);
    Engine::Log::Info("Review sandbox: rating dialog shown");
    // The callback holds a plain pointer to this service, which must therefore outlive the dialog.
    RatingDialog::Open(*world, [this, done = std::move(done)](int stars) {
        Engine::Log::Info(stars > 0
                              ? Engine::Str("Review sandbox: rated ", stars, " stars")
                              : std::string("Review sandbox: dialog closed without a rating"));
        // A store never asks a player who rated again.
        if (stars > 0) SaveRated();
        // Runs after the rating is saved, so a launch made from inside `done` already finds it.
        if (done) done();
    });
}

std::vector<int64_t> SandboxReview::ShownWithinYear(bool* mended) const {
    if (mended) *mended = false;
    const std::string path = dataDir_ + "/" + kQuotaFile;
    const nlohmann::json root = ReadRecord(path);
    if (root.is_null()) return {};
    std::vector<int64_t> out;
    if (!root.is_object() || !root.contains("shown_us") || !root["shown_us"].is_array()) {
        // Forgetting the record would only let a dialog show again: say so, and start anew.
        Engine::Log::Error("Review sandbox: " + path +
                           " is not a list of times shown; the quota starts again");
        return out;
    }
    // The window is open at its old end: a dialog shown exactly 365 days ago no longer counts.
    const int64_t now = NowMicros(), since = now - kYearMicros;
    const nlohmann::json& times = root["shown_us"];
    size_t wrong = 0, ahead = 0;
    for (size_t i = 0; i < times.size(); ++i) {
        const nlohmann::json& t = times[i];
        if (!t.is_number_integer()) {
            // Only the first bad entry gets its own line. With three bad entries, the line after
            // the loop reports 2 more.
            if (wrong++ == 0)
                Engine::Log::Error(Engine::Str("Review sandbox: ", path, ": entry ", i,
                                               " of \"shown_us\" is a ", t.type_name(),
                                               ", not a time in microseconds; left out"));
            continue;
        }
        // A time ahead of the clock would hold its place in the quota for ever.
        int64_t shown =
            t.is_number_unsigned() && t.get<uint64_t>() > INT64_MAX ? INT64_MAX : t.get<int64_t>();
        if (shown > now) {
            shown = now;
            ++ahead;
        }
        if (shown > since) out.push_back(shown);
    }
    if (wrong > 1)
        Engine::Log::Error(Engine::Str("Review sandbox: ", path, ": ", wrong - 1,
                                       " more entries of \"shown_us\" left out"));
    if (ahead > 0)
        Engine::Log::Warning(Engine::Str("Review sandbox: ", path, ": ", ahead,
                                         " times shown lie ahead of the clock; taken as now"));
    // Entries that merely grew too old do not count as mended; they leave the file at the next
    // save.
    if (mended) *mended = wrong > 0 || ahead > 0;
    return out;
}

bool SandboxReview::Rated() const {
    return RatedAt().has_value();
}

std::optional<int64_t> SandboxReview::RatedAt() const {
    const std::string path = dataDir_ + "/" + kQuotaFile;
    // A missing, unreadable or broken file fails the object test and reads as not rated. The key
    // is checked before the const lookup below, which must not be given an absent key.
    const nlohmann::json root = ReadRecord(path);
    // Files from before ratings were remembered hold none.
    if (!root.is_object() || !root.contains("rated_us")) return std::nullopt;
    if (root["rated_us"].is_number_integer()) return root["rated_us"].get<int64_t>();
    Engine::Log::Error("Review sandbox: " + path +
                       ": \"rated_us\" is not a time; taken as not rated");
    return std::nullopt;
}

void SandboxReview::SaveShown(const std::vector<int64_t>& shown) const {
    // A rating stays remembered whatever becomes of the times shown.
    Save(shown, RatedAt());
}

void SandboxReview::SaveRated() const {
    // The times come from the file, which already holds the dialog being rated because the launch
    // saved it first.
    Save(ShownWithinYear(), NowMicros());
}

void SandboxReview::Save(const std::vector<int64_t>& shown, std::optional<int64_t> rated) const {
    const std::string path = dataDir_ + "/" + kQuotaFile;
    const std::string temporary = path + ".tmp";
    {
        // The record goes to a temporary file first, so a failed write leaves the earlier one
        // untouched. The inner block closes the stream before the rename, which some platforms
        // refuse on an open file.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        nlohmann::json record{{"shown_us", shown}};
        if (rated) record["rated_us"] = *rated;
        out << record.dump() << '\n';
        // Flushed before the test below, as a write error may surface only when the buffer is
        // emptied.
        out.flush();
        if (!out) {
            Engine::Log::Error("Review sandbox: cannot write " + temporary);
            return;
        }
    }
    std::error_code ec;
    // The error_code form reports failure without throwing; the launch then goes on with the old
    // record in place.
    std::filesystem::rename(temporary, path, ec);
    if (ec) Engine::Log::Error("Review sandbox: cannot replace " + path + ": " + ec.message());
}

}  // namespace Sandbox
