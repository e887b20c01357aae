/*
 * Packs a coverage mask into runs of covered texels and unpacks it again; partial coverage does
 * not survive, as each texel comes back as 0 or 255.
 */
#include "level/data/Region.h"

#include <algorithm>

namespace Data {

std::shared_ptr<const Region> Region::Of(const Engine::RegionMask& mask) {
    auto region = std::make_shared<Region>();
    region->origin = mask.origin;
    region->cell = mask.cell;
    region->width = mask.width;
    region->height = mask.height;
    std::vector<int> row;
    for (int j = 0; j < mask.height; ++j) {
        row.clear();
        // Coverage 0, 200, 255, 90, 128 gives 1, 3, 4, 5: the runs [1, 3) and [4, 5), the last one
        // closed by the row's end.
        for (int i = 0; i < mask.width;) {
            while (i < mask.width && mask.At(i, j) < 128) ++i;
            if (i >= mask.width) break;
            row.push_back(i);
            while (i < mask.width && mask.At(i, j) >= 128) ++i;
            row.push_back(i);
        }
        if (!row.empty()) region->AddRow(j, row);
    }
    return region;
}

void Region::AddRow(int row, const std::vector<int>& startsAndEnds) {
    runs_.push_back(static_cast<uint16_t>(row));
    // The values must come in pairs: an odd one would shift where ForEachRun looks for the next
    // row.
    runs_.push_back(static_cast<uint16_t>(startsAndEnds.size() / 2));
    for (const int v : startsAndEnds) runs_.push_back(static_cast<uint16_t>(v));
}

std::shared_ptr<const Engine::RegionMask> Region::Decode() const {
    auto mask = std::make_shared<Engine::RegionMask>();
    mask->origin = origin;
    mask->cell = cell;
    mask->width = width;
    mask->height = height;
    // Rows without runs are not stored, so the image has to start as all 0.
    mask->alpha.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
    ForEachRun([&](int row, int start, int end) {
        uint8_t* at = mask->alpha.data() + static_cast<size_t>(row) * static_cast<size_t>(width);
        std::fill(at + start, at + end, uint8_t{255});
    });
    return mask;
}

}  // namespace Data
