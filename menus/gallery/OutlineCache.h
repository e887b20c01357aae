#pragma once

#include <list>
#include <memory>

#include "level/data/LevelData.h"
#include "platform/render/Sprite.h"

namespace Item {

// Faint outlines of the pictures to come, for the gallery's locked cards. Each is drawn from
// the level's vectors when a card first asks for it, small, and only the last kKept stay, so
// neither start time nor memory grows with the pack.
class OutlineCache {
public:
    static constexpr int kSize = 128;
    static constexpr size_t kKept = 24;

    explicit OutlineCache(std::shared_ptr<const Data::LevelData> catalogue)
        : catalogue_(std::move(catalogue)) {}

    // Level `level`'s outline, or an empty sprite when the level has no vector picture.
    Engine::Sprite Get(int level);
    size_t DrawnCount() const { return kept_.size(); }
    int Renders() const { return renders_; }

private:
    struct Kept {
        int level;
        Engine::Sprite sprite;
    };
    std::shared_ptr<const Data::LevelData> catalogue_;
    std::list<Kept> kept_;  // most recently asked for first
    int renders_ = 0;
};

}  // namespace Item
