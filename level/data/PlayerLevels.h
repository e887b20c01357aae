#pragma once

// The player's own levels: `levels/` in the data folder, one level file each in the pack's
// format, checked by the same rules on the way in and out. File names are ours
// ("drawing_ID.json"), never taken from a picture. Ids start at kFirstId, far above any pack
// level, so a drawing's snapshot and finish record never meet a pack level's, and nothing
// keyed by pack level numbers (progress, coins) counts them.
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "level/data/LevelData.h"

namespace Data {

// A level not kept: the sentence in English for the log, and the same for the player as a
// term of the string tables with its parameters.
class KeepError : public std::runtime_error {
public:
    static constexpr const char* kFullTerm = "DRAWING_KEEP_FULL";  // COUNT
    static constexpr const char* kFailedTerm = "DRAWING_KEEP_FAILED";

    KeepError(const std::string& what, std::string termForPlayer,
              std::map<std::string, std::string> valuesForPlayer = {})
        : std::runtime_error(what),
          term(std::move(termForPlayer)),
          values(std::move(valuesForPlayer)) {}
    std::string term;
    std::map<std::string, std::string> values;
};

class PlayerLevels {
public:
    static constexpr int kFirstId = 1'000'001;
    static constexpr int kMaxLevels = 500;
    static constexpr size_t kMaxTitle = 40;

    struct Entry {
        int id = 0;
        std::string title;
    };

    // The folder under `dataDir` (the data folder when empty).
    explicit PlayerLevels(std::string dataDir = "");

    const std::string& Folder() const { return folder_; }
    static bool IsPlayerLevel(int id) { return id >= kFirstId; }

    // Every readable level, oldest first; a damaged file is left out with one error line.
    std::vector<Entry> List() const;
    // The ids of the level files there, oldest first, none of them read.
    std::vector<int> Ids() const;
    // The level of `id`, checked; none (logged) when missing or damaged.
    std::shared_ptr<LevelDataInfo> Load(int id) const;
    // Checks `levelText` like a level file and writes it atomically under a new id; throws
    // KeepError when it fails the checks, the folder is full or cannot be written (nothing
    // is left behind then).
    int Add(const std::string& levelText);
    // Sets the title shown for `id` (printable text, cut to kMaxTitle); the file is
    // rewritten atomically. Throws std::runtime_error.
    void Rename(int id, const std::string& title);
    // Takes the level's file away; false when there was none.
    bool Remove(int id);

    // Printable text of at most kMaxTitle characters; "My drawing" when nothing is left.
    static std::string CleanTitle(const std::string& title);

private:
    std::string Path(int id) const;

    std::string folder_;
};

}  // namespace Data
