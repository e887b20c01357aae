#pragma once

// A player's picture on its way to becoming a level, worked on off the frame loop: the
// import runs on a thread of its own and its answer is picked up on the main thread, the
// latest request winning. Nothing of the import touches the world. A newer request, or the
// end of the import's owner, cancels the one running; the owner's end waits for the worker,
// which sees the cancel inside its stages and stops soon.
#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "level/data/LevelData.h"

namespace Item {

struct ImportedDrawing {
    bool ok = false;
    std::string why;  // one sentence in English when not ok, for the log
    // The same for the player: a term of the string tables and its parameters.
    std::string whyTerm;
    std::map<std::string, std::string> whyValues;
    std::string text;   // the level file
    std::string title;  // for people, printable
    std::shared_ptr<Data::LevelDataInfo> level;
    int regions = 0;
    int dots = 0;
    double simplify = 0.0;  // the setting it was made with
    double seconds = 0.0;   // how long it took
};

class DrawingImport {
public:
    // The term of an import that failed in a way of its own (it threw).
    static constexpr const char* kFailedTerm = "DRAWING_WHY_FAILED";

    // Runs on the worker thread: must not touch the world. `cancel` turns true when the
    // answer is no longer wanted; the importer should stop soon after.
    using Importer = std::function<ImportedDrawing(const std::string& path, double simplify,
                                                   const std::atomic<bool>& cancel)>;

    explicit DrawingImport(Importer importer) : importer_(std::move(importer)) {}
    // Cancels the import running and waits for its worker.
    ~DrawingImport();
    DrawingImport(const DrawingImport&) = delete;
    DrawingImport& operator=(const DrawingImport&) = delete;

    // Asks for `path` at `simplify`. While one import runs it is cancelled, and the latest
    // ask waits its turn. Never waits.
    void Request(const std::string& path, double simplify);
    // The answer of the latest ask once it is in (main thread); none while working. Never
    // waits.
    std::optional<ImportedDrawing> Take();
    bool Busy() const;

private:
    struct Shared {
        std::mutex mutex;
        bool running = false;
        std::optional<ImportedDrawing> done;
        std::atomic<bool> cancel{false};
    };
    void Start(const std::string& path, double simplify);

    Importer importer_;
    std::shared_ptr<Shared> shared_ = std::make_shared<Shared>();
    std::optional<std::pair<std::string, double>> waiting_;
    std::thread worker_;
};

}  // namespace Item
