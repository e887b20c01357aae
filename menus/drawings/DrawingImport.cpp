#include "menus/drawings/DrawingImport.h"

#include <chrono>
#include <exception>

namespace Item {

DrawingImport::~DrawingImport() {
    shared_->cancel = true;
    if (worker_.joinable()) worker_.join();
}

void DrawingImport::Request(const std::string& path, double simplify) {
    bool running = false;
    {
        std::lock_guard lock(shared_->mutex);
        running = shared_->running;
        shared_->done.reset();
    }
    if (running) {
        // Its answer would be thrown away: it stops early, and this ask follows.
        shared_->cancel = true;
        waiting_ = std::make_pair(path, simplify);
        return;
    }
    Start(path, simplify);
}

void DrawingImport::Start(const std::string& path, double simplify) {
    // The worker before has set its answer and only returns: joining it costs nothing.
    if (worker_.joinable()) worker_.join();
    {
        std::lock_guard lock(shared_->mutex);
        shared_->running = true;
    }
    shared_->cancel = false;
    worker_ = std::thread([shared = shared_, importer = importer_, path, simplify] {
        const auto start = std::chrono::steady_clock::now();
        ImportedDrawing result;
        try {
            result = importer(path, simplify, shared->cancel);
        } catch (const std::exception&) {
            result = {};
            result.why = "The picture could not be read.";
            result.whyTerm = kFailedTerm;
        }
        result.simplify = simplify;
        result.seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        std::lock_guard lock(shared->mutex);
        shared->running = false;
        shared->done = std::move(result);
    });
}

std::optional<ImportedDrawing> DrawingImport::Take() {
    std::optional<ImportedDrawing> out;
    {
        std::lock_guard lock(shared_->mutex);
        if (shared_->running || !shared_->done) return std::nullopt;
        out = std::move(shared_->done);
        shared_->done.reset();
    }
    // The worker has set its answer and only returns. A thread left unjoined keeps its
    // thread slot, and a page has a fixed number of them: one held here starves the render
    // workers the preview asks for next, which the page would wait for forever.
    if (worker_.joinable()) worker_.join();
    // A newer ask came while this one ran: this answer is stale.
    if (waiting_) {
        const auto [path, simplify] = *waiting_;
        waiting_.reset();
        Start(path, simplify);
        return std::nullopt;
    }
    return out;
}

bool DrawingImport::Busy() const {
    std::lock_guard lock(shared_->mutex);
    return shared_->running || waiting_.has_value();
}

}  // namespace Item
