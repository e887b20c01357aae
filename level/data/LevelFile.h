#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "level/data/LevelData.h"

namespace Data {

// One thing wrong with a level or catalogue file, reported as one line.
struct LevelFault {
    std::string file;
    int layer = -1;  // -1 when the fault is not in a layer
    int path = -1;   // -1 when the fault is not in a path
    std::string what;

    // "file: layer L, path P: what", leaving out the parts that do not apply.
    std::string Line() const;
};

// Level files: one JSON document per level (see content/levels/FORMAT.md). Reading checks
// everything the builder and the palette lookup rely on; a file with any fault gives no
// level.
class LevelFile {
public:
    static constexpr int kFormat = 1;
    // What one level may hold, far above the pack's largest (coordinates within 5 units, under
    // 2,000 points, an outline under 200 units), so a damaged file cannot exhaust memory.
    static constexpr float kMaxCoordinate = 100.0f;
    static constexpr int kMaxPoints = 100000;
    // A file of kMaxPoints points written out pretty is about 4 MB.
    static constexpr size_t kMaxFileBytes = 16u << 20;
    static constexpr double kMaxOutline = 20000.0;

    // Reads and checks the file at `path`; `name` is how error lines call it (the path when
    // empty). Faults are appended; the level is returned only when there are none.
    static std::shared_ptr<LevelDataInfo> Load(const std::string& path,
                                               std::vector<LevelFault>& faults,
                                               const std::string& name = "");
    static std::shared_ptr<LevelDataInfo> Parse(std::string_view text, const std::string& name,
                                                std::vector<LevelFault>& faults);
    // Checks a level made in memory (the same rules as a file).
    static void Check(const LevelDataInfo& level, const std::string& name,
                      std::vector<LevelFault>& faults);

    // The summed length of every path's control polygon: no sampled curve is longer.
    static double OutlineLength(const LevelDataInfo& level);

    // The number of fill layers: layers whose last path has fillColor set and autoDraw clear.
    static int CountFillLayers(const LevelDataInfo& level);

    // Reads `text` as an ordered document (keeping member order for rewriting); a bad text
    // gives a fault with its line and column and returns false.
    static bool ReadDocument(std::string_view text, const std::string& name,
                             nlohmann::ordered_json& document, std::vector<LevelFault>& faults);
    // The file form of a level and of one path's points.
    static nlohmann::ordered_json ToJson(const LevelDataInfo& level, const std::string& title);
    static nlohmann::ordered_json PointsToJson(const PathCreator::PathBase::Points& points);
    static nlohmann::ordered_json PathToJson(const PathCreator::PathBase& path);
};

// The catalogue file: the level files in level order.
class LevelCatalogue {
public:
    static constexpr const char* kFileName = "catalogue.json";
    // The pack's catalogue of 670 files is 20 KB.
    static constexpr size_t kMaxFileBytes = 1u << 20;

    // Reads `dir`/catalogue.json and every level it lists; each level is checked before any
    // is used, and a level with a fault stays an empty entry while the others load. A
    // catalogue with fewer entries than `playableLimit` (0: no limit) is a fault too. Every
    // fault is appended and also written to the error log.
    static LevelData Load(const std::string& dir, int playableLimit,
                          std::vector<LevelFault>* faults = nullptr);
    // The listed file names, relative to the catalogue's folder; faults for a bad catalogue.
    static std::vector<std::string> ReadList(const std::string& catalogueFile,
                                             std::vector<LevelFault>& faults);
};

}  // namespace Data
