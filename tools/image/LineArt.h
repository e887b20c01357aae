#pragma once

// A picture of dark lines on paper made into the importer's input: the paper is told from
// the ink against uneven light, specks are cleaned away, potrace traces the ink, and the
// light areas the lines enclose become the regions to paint.
#include <string>
#include <vector>

#include "tools/image/Picture.h"
#include "tools/svg/Budget.h"
#include "tools/svg/Document.h"
#include "tools/svg/Refusal.h"

namespace Photo {

// One bit a pixel: true is ink.
struct Ink {
    int width = 0, height = 0;
    std::vector<bool> dark;
    bool At(int x, int y) const { return dark[static_cast<size_t>(y) * width + x]; }
};

// Each step checks `budget` row by row (or every few thousand pixels): once it is spent the
// step stops where it is and its result is partial, for the caller to throw away.

// Ink where a pixel is clearly darker than the mean of the window around it.
Ink Threshold(const Grey& grey, const Svg::Budget& budget = Svg::Budget());
// Clears ink components smaller than `minArea` pixels (8-connected). Returns how many.
int RemoveSpecks(Ink& ink, int minArea, const Svg::Budget& budget = Svg::Budget());
// Fills enclosed paper smaller than `minArea` pixels with ink, merging it into the lines;
// returns the number of enclosed paper areas left.
int MergeSmallRegions(Ink& ink, int minArea, const Svg::Budget& budget = Svg::Budget());

struct TraceSettings {
    double simplify = 0.0;  // 0..1: fewer, smoother curves and small regions merged
};

struct Traced {
    Svg::Document document;  // pixel units, y down
    int regions = 0;         // enclosed paper areas handed on
    std::string error;       // why the picture gives no level, one sentence
    Svg::Refusal refusal;    // the same, as a reason and its numbers
};

// The whole chain from grey pixels to the importer's document.
constexpr int kMaxRegions = 150;
constexpr int kMaxPaths = 1000;
// Ink edge pixels handed to the tracer at most: its time follows the edges it walks, and it
// cannot be stopped once started.
constexpr long long kMaxInkEdges = 6'000'000;
Traced TraceLineArt(const Grey& grey, const TraceSettings& settings,
                    const Svg::Budget& budget = Svg::Budget());

}  // namespace Photo
