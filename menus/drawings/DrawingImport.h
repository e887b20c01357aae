#pragma once

// A player's picture on its way to becoming a level, worked on off the frame loop: the
// import runs on a thread of its own and its answer is picked up on the main thread, the
// latest request winning. Nothing of the import touches the world.
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "level/data/LevelData.h"

namespace Item {

struct ImportedDrawing {
    bool ok = false;
    std::string why;    // one sentence when not ok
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
    // Runs on the worker thread: must not touch the world.
    using Importer = std::function<ImportedDrawing(const std::string& path, double simplify)>;

    explicit DrawingImport(Importer importer) : importer_(std::move(importer)) {}
    ~DrawingImport();
    DrawingImport(const DrawingImport&) = delete;
    DrawingImport& operator=(const DrawingImport&) = delete;

    // Asks for `path` at `simplify`. While one import runs, the latest ask waits its turn.
    void Request(const std::string& path, double simplify);
    // The answer of the latest ask once it is in (main thread); none while working.
    std::optional<ImportedDrawing> Take();
    bool Busy() const;

private:
    struct Shared {
        std::mutex mutex;
        bool running = false;
        std::optional<ImportedDrawing> done;
    };
    void Start(const std::string& path, double simplify);

    Importer importer_;
    std::shared_ptr<Shared> shared_ = std::make_shared<Shared>();
    std::optional<std::pair<std::string, double>> waiting_;
};

}  // namespace Item
