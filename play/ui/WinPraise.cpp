#include "play/ui/WinPraise.h"

namespace UI_Panel {

namespace {
// A held pen takes a dot each frame (60 a second) and each tick of the drawing timer: 50 a
// second on the outline, 100 while painting.
constexpr double kOutlineDotsPerSecond = 110.0;
constexpr double kFillDotsPerSecond = 160.0;
// Seeing the palette and tapping a swatch.
constexpr double kPickSeconds = 1.5;
constexpr double kBriskShare = 1.5;
constexpr double kBriskSlack = 3.0;
}  // namespace

double HoldSeconds(const Controller::LevelRun& run) {
    return static_cast<double>(run.outlineDots) / kOutlineDotsPerSecond +
           static_cast<double>(run.fillDots) / kFillDotsPerSecond +
           kPickSeconds * static_cast<double>(run.regions);
}

std::string WinPraise(const Controller::LevelRun& run, bool firstFinish) {
    const bool clean = run.undos == 0;
    const bool brisk = run.seconds <= HoldSeconds(run) * kBriskShare + kBriskSlack;
    if (clean && brisk && firstFinish) return "WIN_PRAISE_PERFECT";
    if (clean && firstFinish) return "WIN_PRAISE_FIRST_TRY";
    if (clean) return "WIN_PRAISE_CLEAN";
    if (brisk) return "WIN_PRAISE_FAST";
    return "WIN_TITLE";
}

}  // namespace UI_Panel
