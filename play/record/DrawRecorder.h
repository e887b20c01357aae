#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "level/builder/LevelInfo.h"
#include "platform/engine/Math.h"
#include "platform/engine/World.h"
#include "play/record/FinishRecord.h"

namespace Data {

// Keeps, while a level is played, what its finish record needs: every dot as the pen reaches
// it and the colour each region was painted in.
class DrawRecorder {
public:
    // A new build: dots are numbered through `info` (see FinishRecord).
    void Begin(int level, const PathCreator::LevelInfo& info);
    // The pen reached `dot`; a dot of another build is ignored.
    void Drawn(const Engine::Object& dot);
    // Region (fill layer in play order) `region` is painted in `color`.
    void Painted(size_t region, Engine::Color color);
    // The record of the finish, taken from the view centred at `center`, `halfHeight` high.
    FinishRecord Finish(Engine::Vec2 center, float halfHeight) const;

    size_t DrawnCount() const { return drawn_.size(); }
    // The colour region `region` was last painted in; white when none.
    Engine::Color ColorOf(size_t region) const {
        return region < colors_.size() ? colors_[region] : Engine::Color{1, 1, 1, 1};
    }

private:
    int level_ = 0;
    std::unordered_map<const Engine::Object*, uint32_t> numbers_;
    std::vector<uint32_t> drawn_;
    std::vector<Engine::Color> colors_;
};

}  // namespace Data
