#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "level/data/Region.h"
#include "level/data/VectorPicture.h"
#include "level/palette/ColorInfo.h"
#include "level/path/PathBase.h"

namespace Data {

// One layer of a level: its paths, drawn in order.
struct DataInfo {
    std::vector<PathCreator::PathBase> paths;
    // The exact shape of a coloured layer's region; its dots show only inside it. None for
    // layers without one (every dot shows whole). Kept as runs; the builder decodes it.
    std::shared_ptr<const Region> region;

    DataInfo() = default;
    DataInfo(DataInfo&&) noexcept = default;
    DataInfo& operator=(DataInfo&&) noexcept = default;
    // Paths are not copied by accident (see PathBase).
    DataInfo(const DataInfo&) = delete;
    DataInfo& operator=(const DataInfo&) = delete;
};

// One level asset: layers, palette and the picture shown on the game screen.
struct LevelDataInfo {
    std::vector<DataInfo> dataInfos;
    ColorInfo colorInfo;
    // The level's picture as shown on the game screen: its file, relative to the content
    // folder (the game screen loads it); empty when the level has none.
    std::string icon;
    // The picture's name for people, and the string-table key that translates it (empty
    // when none); see DisplayName.
    std::string name;
    std::string nameKey;
    // How hard the level plays, as the authoring tool scored it (higher is harder); the
    // catalogue is ordered by it. Not given in files made by hand.
    std::optional<float> difficulty;
    // The finished picture as drawn from its vectors; none in levels made before it was kept.
    std::shared_ptr<const VectorPicture> picture;
    // Where the level was read from, for error lines; empty for a level made in code.
    std::string source;
};

// The catalogue: level number n (from 1) is lvDataList[n - 1]. An entry that failed to
// load is empty; the builder refuses to build it.
struct LevelData {
    std::vector<std::shared_ptr<LevelDataInfo>> lvDataList;
};

}  // namespace Data
