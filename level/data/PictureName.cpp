/*
 * Chooses a picture's name; a null string table is allowed and gives the level's own name.
 */
#include "level/data/PictureName.h"

namespace Data {

std::string PictureName(const LevelDataInfo& level, const Engine::Localisation* strings) {
    if (strings && !level.nameKey.empty() && strings->HasTerm(level.nameKey))
        return strings->Get(level.nameKey);
    return level.name;
}

}  // namespace Data
