#include "play/snapshot/Library.h"

#include "frame/data/GameData.h"
#include "play/GameUtils.h"

namespace Data {

void Library::Init() {
    sList.clear();
    // The saved level is read again after each step, as a completion may move it.
    for (int n = 1; n < GameData::Level(); ++n) Add(n);
}

void Library::Add(int level) {
    if (level < 1) return;
    Engine::Sprite sprite = Core::GameUtils::LevelSprite(level);
    if (!sprite) return;
    const size_t index = static_cast<size_t>(level - 1);
    // Entry n - 1 belongs to level n whatever came before: earlier gaps stay empty.
    if (sList.size() <= index) sList.resize(index + 1);
    sList[index] = std::move(sprite);
}

Engine::Sprite Library::S(int level) const {
    if (level < 1 || static_cast<size_t>(level) > sList.size()) return {};
    return sList[static_cast<size_t>(level - 1)];
}

}  // namespace Data
