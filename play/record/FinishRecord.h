#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine/Math.h"

namespace Data {

// What one finish of a level leaves beside its snapshot, "level_{n}.json" in the data folder:
// the colour painted in each region (fill layer, in play order), the order in which the dots
// were drawn and painted, and the view the snapshot was taken from. Dots are numbered through
// the built level: layer by layer, path by path, point by point, from 0. The order keeps each
// dot once, where it was drawn last, as runs of consecutive numbers.
//
//   {"level": 9, "colors": ["#e83f3f", ...], "order": [[0, 812], [900, 40], ...],
//    "view": [x, y, halfHeight]}
class FinishRecord {
public:
    struct Run {
        uint32_t first = 0;
        uint32_t count = 0;
        bool operator==(const Run&) const = default;
    };

    int level = 0;
    std::vector<Engine::Color> colors;
    std::vector<Run> order;
    // The snapshot camera's centre and half view height; none for a record without one.
    bool hasView = false;
    Engine::Vec2 viewCenter;
    float viewHalfHeight = 0.0f;

    // Dots as drawn, repeats and all (an undo draws its dots again): each dot is kept once,
    // at its last place.
    void SetOrder(const std::vector<uint32_t>& drawn);
    // Every dot number of the order, first to last.
    std::vector<uint32_t> Dots() const;
    size_t DotCount() const;

    std::string ToJson() const;
    // Throws RecordError with `where` and what is wrong.
    static FinishRecord FromJson(const std::string& text, const std::string& where);

    // 200,000 dots in runs of one, written out pretty, are about 3.4 MB.
    static constexpr size_t kMaxFileBytes = 8u << 20;

    static std::string PathOf(int level);
    // Atomic: a crash leaves the old record or the new one. Throws RecordError.
    void Save() const;
    // The record of `level`; none when the level has none. A damaged file is one error line
    // naming it and reads as none.
    static std::optional<FinishRecord> Load(int level);
};

class RecordError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace Data
