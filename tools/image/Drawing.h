#pragma once

// A player's own picture, from anywhere, made into a level: an SVG (read leniently; one that
// gives no level as vectors, such as line art without fills, is drawn and traced like a
// photo) or a PNG or JPEG of a drawing on paper. Everything is bounded before the work is
// spent: the file's size, the picture's pixels, the SVG's points and shapes, and the level
// it makes, which must pass the level file's own checks whole. One sentence says why a
// picture gives no level.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "level/data/LevelData.h"
#include "tools/svg/Budget.h"
#include "tools/svg/Refusal.h"

namespace Photo {

struct DrawingResult {
    bool ok = false;
    std::string why;       // one sentence in English when not ok, for logs and the command line
    Svg::Refusal refusal;  // the same as a reason and its numbers, for the player's language
    std::string text;      // the level file
    std::string title;     // the picture's name for people, printable and short
    std::shared_ptr<Data::LevelDataInfo> level;  // the level as read back from `text`
    int regions = 0;                             // colour regions to paint
    int outlineDots = 0;
    int fillDots = 0;
    bool traced = false;  // went through the tracer
};

constexpr size_t kMaxSvgBytes = 8u << 20;
// Curve points and shapes an SVG may hold: far above any drawing, far below what would
// take the importer's memory or time past its budget.
constexpr size_t kMaxSvgPoints = 200'000;
constexpr size_t kMaxSvgShapes = 600;
// The side of the bitmap an SVG without fills is drawn into before tracing.
constexpr int kTraceSide = 1600;
// Past this the work is refused rather than handed on: a picture that slow would freeze
// nothing (it runs off the frame loop) but would keep the player waiting for no good level.
constexpr double kBudgetSeconds = 20.0;

// `simplify` from 0 to 1: fewer, smoother curves and small regions merged. `fileName` names
// the picture in sentences and gives the title; nothing of it is used as a path. Every stage
// checks `budget` as it goes (kBudgetSeconds from the call when none is given); a spent
// budget refuses the picture.
DrawingResult ImportDrawing(std::string_view bytes, const std::string& fileName, double simplify,
                            const Svg::Budget* budget = nullptr);
// Reads the file within the larger of the two file limits, then imports it.
DrawingResult ImportDrawingFile(const std::string& path, double simplify,
                                const Svg::Budget* budget = nullptr);

// A file's name made a title: its stem, printable characters only, at most 40 of them.
std::string DrawingTitle(const std::string& fileName);

}  // namespace Photo
