#pragma once

#include <string>

#include "play/PlayStage.h"

namespace UI_Panel {

// The completion title's term for how the level went: a first finish without an undo, one
// without an undo, a brisk one, else the plain title. Brisk: within about half again the
// time an unbroken hold takes to draw every dot and pick every colour.
std::string WinPraise(const Controller::LevelRun& run, bool firstFinish);

// The seconds an unbroken hold takes to draw `run`, colours picked at once.
double HoldSeconds(const Controller::LevelRun& run);

}  // namespace UI_Panel
