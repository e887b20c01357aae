#pragma once

// Turns one line-art picture into a level: the black strokes become the outline layer, solid
// black shapes an auto-draw layer, each visible colour region a fill layer covered by hatch
// lines, white regions an auto-draw fill layer; each fill layer gets a set of three colours.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "level/data/LevelData.h"
#include "tools/svg/Budget.h"
#include "tools/svg/Document.h"
#include "tools/svg/Refusal.h"

namespace Svg {

struct ImportSettings {
    double size = 6.5;            // the picture's larger side, world units
    double outlineSpacing = 0.1;  // dot spacing of outlines and solid black shapes
    double fillSpacing = 0.25;    // hatch pitch of colour regions (the fill dot spacing)
    int maxFillLayers = 12;
    double fillDotRadius = 0.16;    // a painted fill dot, as the game draws it
    double strokeMargin = 0.03;     // fill dots may reach this far past a stroke's edge
    double solidInset = 0.1;        // solid black shapes: outline dots move in by this
    double cell = 0.025;            // coverage grid cell, world units
    double minRegionArea = 0.03;    // smaller regions cannot hold a fill dot
    double minVisibleShare = 0.05;  // regions showing less of themselves count as hidden
    unsigned seed = 1;              // orders each layer's offered colours
    // Bands of colour thinner than a fill dot join a neighbour (art's shading stripes); a
    // traced drawing's regions are each closed by lines, however small, and stay apart.
    bool joinThinBands = true;
};

struct ImportResult {
    bool ok = false;
    std::vector<std::string> errors;    // why the picture gave no level
    Refusal refusal;                    // the first error as a reason and its numbers
    std::vector<std::string> warnings;  // what was left out or simplified
    Data::LevelDataInfo level;
    // Everything the picture paints (fills and strokes at their widths), world units.
    std::shared_ptr<const Engine::RegionMask> painted;
    int outlineDots = 0;
    int fillDots = 0;
};

// Each stage checks `budget` as it loops; a spent budget ends the import with its reason.
ImportResult ImportPicture(const Document& document, const ImportSettings& settings = {},
                           const Budget& budget = Budget());

// Where a picture lands in the world: its drawn extent (strokes with their width) scaled to
// the level size, centred on the origin, y up. None when it draws nothing.
struct Placement {
    Affine toWorld;
    double scale = 1.0;                             // world units per document unit
    Point centre;                                   // the extent's centre, document units
    double minX = 0, minY = 0, maxX = 0, maxY = 0;  // the extent, world units
};
std::optional<Placement> PlaceDocument(const Document& document,
                                       const ImportSettings& settings = {});

}  // namespace Svg
