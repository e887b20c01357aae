#pragma once

// A picture of dark lines on paper made into the importer's input: the paper is told from
// the ink against uneven light, specks are cleaned away, potrace traces the ink, and the
// light areas the lines enclose become the regions to paint.
#include <string>
#include <vector>

#include "tools/image/Picture.h"
#include "tools/svg/Document.h"

namespace Photo {

// One bit a pixel: true is ink.
struct Ink {
    int width = 0, height = 0;
    std::vector<bool> dark;
    bool At(int x, int y) const { return dark[static_cast<size_t>(y) * width + x]; }
};

// Ink where a pixel is clearly darker than the mean of the window around it.
Ink Threshold(const Grey& grey);
// Clears ink components smaller than `minArea` pixels (8-connected). Returns how many.
int RemoveSpecks(Ink& ink, int minArea);
// Fills enclosed paper smaller than `minArea` pixels with ink, merging it into the lines;
// returns the number of enclosed paper areas left.
int MergeSmallRegions(Ink& ink, int minArea);

struct TraceSettings {
    double simplify = 0.0;  // 0..1: fewer, smoother curves and small regions merged
};

struct Traced {
    Svg::Document document;  // pixel units, y down
    int regions = 0;         // enclosed paper areas handed on
    std::string error;       // why the picture gives no level, one sentence
};

// The whole chain from grey pixels to the importer's document.
constexpr int kMaxRegions = 150;
constexpr int kMaxPaths = 1000;
Traced TraceLineArt(const Grey& grey, const TraceSettings& settings);

}  // namespace Photo
