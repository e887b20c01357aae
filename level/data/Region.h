#pragma once

// A layer's region as its file holds it: rows of runs of covered texels. A few bytes a row
// where the coverage image takes a byte a texel, so a catalogue of every level keeps its
// regions this way and a level decodes its own when it is built.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/render/RegionMask.h"

namespace Data {

class Region {
public:
    Engine::Vec2 origin;  // as RegionMask: world position of texel (0, 0)'s lower-left corner
    float cell = 1;
    int width = 0;
    int height = 0;

    // Texels of coverage of at least half become runs; the rest are outside.
    static std::shared_ptr<const Region> Of(const Engine::RegionMask& mask);
    // Appends row `row`'s runs, each [start, end) in texels; rows go up, runs left to right,
    // and the caller keeps them inside the region (the file reader checks them).
    void AddRow(int row, const std::vector<int>& startsAndEnds);
    // Room for `rows` rows of `values` starts and ends in all, so a read grows no slack.
    void Reserve(size_t rows, size_t values) { runs_.reserve(2 * rows + values); }
    // The coverage image: 255 inside a run, 0 elsewhere.
    std::shared_ptr<const Engine::RegionMask> Decode() const;

    // Calls f(row, start, end) for every run in order.
    template <typename F>
    void ForEachRun(F&& f) const {
        for (size_t k = 0; k + 1 < runs_.size();) {
            const int row = runs_[k], count = runs_[k + 1];
            k += 2;
            for (int r = 0; r < count && k + 1 < runs_.size(); ++r, k += 2)
                f(row, runs_[k], runs_[k + 1]);
        }
    }

private:
    // Per listed row: its index, its number of runs, then each run's start and end. Sides are
    // at most 4096 texels, so 16 bits hold every value.
    std::vector<uint16_t> runs_;
};

}  // namespace Data
