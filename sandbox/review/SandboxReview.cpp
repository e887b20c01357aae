#include "sandbox/review/SandboxReview.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/clock.h"
#include "platform/engine/Log.h"
#include "platform/engine/World.h"
#include "sandbox/review/RatingDialog.h"

namespace Sandbox {

namespace {

constexpr int64_t kYearMicros = 365LL * 24 * 3600 * 1000000;

int64_t NowMicros() {
    return std::chrono::duration_cast<std::chrono::microseconds>(
               Platform::Clock()->Now().time_since_epoch())
        .count();
}

// Runs `fn` on the main thread `frames` frames from now.
void AfterFrames(int frames, std::function<void()> fn) {
    Engine::World* world = Engine::World::Current();
    if (!world || frames <= 0) {
        fn();
        return;
    }
    world->Post([frames, fn = std::move(fn)]() mutable { AfterFrames(frames - 1, std::move(fn)); });
}

}  // namespace

SandboxReview::SandboxReview(std::string dataDir, Settings settings)
    : dataDir_(std::move(dataDir)), settings_(settings) {}

void SandboxReview::RequestReviewFlow(
    std::function<void(int, std::shared_ptr<Platform::ReviewTicket>)> done) {
    const int error = settings_.requestError;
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
    if (!world || static_cast<int>(shown.size()) >= settings_.dialogsPerYear) {
        // Times taken as now are kept so, or they would stay ahead of the clock.
        if (mended) SaveShown(shown);
        Engine::Log::Info(Engine::Str("Review sandbox: ", shown.size(),
                                      " dialogs within a year, quota ", settings_.dialogsPerYear,
                                      ": nothing shown"));
        AfterFrames(1, [done = std::move(done)] {
            if (done) done();
        });
        return;
    }
    shown.push_back(NowMicros());
    SaveShown(shown);
    Engine::Log::Info("Review sandbox: rating dialog shown");
    RatingDialog::Open(*world, [done = std::move(done)](int stars) {
        Engine::Log::Info(stars > 0
                              ? Engine::Str("Review sandbox: rated ", stars, " stars")
                              : std::string("Review sandbox: dialog closed without a rating"));
        if (done) done();
    });
}

std::vector<int64_t> SandboxReview::ShownWithinYear(bool* mended) const {
    if (mended) *mended = false;
    const std::string path = dataDir_ + "/" + kQuotaFile;
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return {};
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    const nlohmann::json root = nlohmann::json::parse(text.str(), nullptr, false);
    std::vector<int64_t> out;
    if (!root.is_object() || !root.contains("shown_us") || !root["shown_us"].is_array()) {
        // Forgetting the record would only let a dialog show again: say so, and start anew.
        Engine::Log::Error("Review sandbox: " + path +
                           " is not a list of times shown; the quota starts again");
        return out;
    }
    const int64_t now = NowMicros(), since = now - kYearMicros;
    const nlohmann::json& times = root["shown_us"];
    size_t wrong = 0, ahead = 0;
    for (size_t i = 0; i < times.size(); ++i) {
        const nlohmann::json& t = times[i];
        if (!t.is_number_integer()) {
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
    if (mended) *mended = wrong > 0 || ahead > 0;
    return out;
}

void SandboxReview::SaveShown(const std::vector<int64_t>& shown) const {
    const std::string path = dataDir_ + "/" + kQuotaFile;
    const std::string temporary = path + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << nlohmann::json{{"shown_us", shown}}.dump() << '\n';
        out.flush();
        if (!out) {
            Engine::Log::Error("Review sandbox: cannot write " + temporary);
            return;
        }
    }
    std::error_code ec;
    std::filesystem::rename(temporary, path, ec);
    if (ec) Engine::Log::Error("Review sandbox: cannot replace " + path + ": " + ec.message());
}

}  // namespace Sandbox
