#pragma once

// The name a finished picture is shown with.
#include <string>

#include "level/data/LevelData.h"
#include "platform/localisation.h"

namespace Data {

// The string tables' text for the level's nameKey when they have it, else the level file's
// own name; empty when the level has neither.
std::string PictureName(const LevelDataInfo& level, const Engine::Localisation* strings);

}  // namespace Data
