#include "play/snapshot/Library.h"

#include "level/data/PlayerLevels.h"

#include "frame/data/GameData.h"
#include "play/GameUtils.h"

namespace Data {

void Library::Fill(int playableLimit) {
    sList.clear();
    decoded_.clear();
    // The pack bounds the walk, not the saved level alone: a forged one would take hours. The
    // saved level is read again after each step, as a completion may move it.
    for (int n = 1; n <= playableLimit && n < GameData::Level(); ++n) Add(n);
}

void Library::Keep(size_t index, Engine::Sprite sprite) const {
    std::erase_if(decoded_, [index](const Decoded& d) { return d.index == index; });
    decoded_.push_front({index, std::move(sprite)});
    if (decoded_.size() > kDecoded) decoded_.pop_back();
}

void Library::Add(int level) {
    // The player's own levels are numbered far past the pack: their pictures are read from
    // their files by the screens that show them, never held in the pack's list.
    if (level < 1 || PlayerLevels::IsPlayerLevel(level)) return;
    // Read once whole, so a file that cannot be read is caught (and said) here.
    Engine::Sprite sprite = Core::GameUtils::LevelSprite(level);
    if (!sprite) return;
    const size_t index = static_cast<size_t>(level - 1);
    // Entry n - 1 belongs to level n whatever came before: earlier gaps stay empty.
    if (sList.size() <= index) sList.resize(index + 1);
    // The file as named now: a later change of data folder does not move it.
    sList[index].file = Core::GameUtils::SnapshotPath(level);
    Keep(index, std::move(sprite));
}

Engine::Sprite Library::S(int level) const {
    if (level < 1 || static_cast<size_t>(level) > sList.size()) return {};
    const size_t index = static_cast<size_t>(level - 1);
    if (!sList[index]) return {};
    for (auto it = decoded_.begin(); it != decoded_.end(); ++it)
        if (it->index == index) {
            decoded_.splice(decoded_.begin(), decoded_, it);
            return decoded_.front().sprite;
        }
    Engine::Sprite sprite = Core::GameUtils::SnapshotSprite(sList[index].file, level);
    if (sprite) Keep(index, sprite);
    return sprite;
}

}  // namespace Data
