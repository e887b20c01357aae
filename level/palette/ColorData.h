#pragma once

#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "level/data/LevelData.h"
#include "level/palette/ColorInfo.h"

namespace Data {

// One palette as the content authors write it: fifteen hex colours without "#", five groups
// of three (c1-c3, c4-c6, ...), an empty string standing for no colour.
struct ColorCodeHtml {
    std::string c1, c2, c3, c4, c5, c6, c7, c8, c9, c10, c11, c12, c13, c14, c15;

    static constexpr int kCount = 15;
    // c1 is 0, c15 is 14.
    const std::string& At(int i) const;
    std::string& At(int i);
};

// A member missing from a record reads as an empty string; a member that is not a string
// is an error of the reader.
void from_json(const nlohmann::json& j, ColorCodeHtml& record);
void to_json(nlohmann::json& j, const ColorCodeHtml& record);

// The authoring workbench for palettes: Convert reads the authors' JSON file into `colors`,
// Export turns each record into a palette of real colours.
class ColorData {
public:
    std::vector<ColorInfo> colorInfos;
    std::vector<ColorCodeHtml> colors;
    std::shared_ptr<LevelData> lvData;  // not read by any operation
    // The authoring project's data folder; the file is this followed by "/Data/ColorData.json".
    std::string dataFolder;

    // Reads the file and replaces `colors`. Throws std::runtime_error naming the file (and
    // the line and column of bad JSON); `colors` is then left as it was.
    void Convert();
    static constexpr size_t kMaxFileBytes = 1u << 20;
    // Rebuilds `colorInfos` from `colors`.
    void Export();

    std::string SourcePath() const { return dataFolder + "/Data/ColorData.json"; }
};

}  // namespace Data
