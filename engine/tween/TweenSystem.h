#pragma once

#include <cstddef>
#include <vector>

#include "platform/engine/World.h"

namespace Engine {

class Tween;

// Advances every running tween once per frame in the LateUpdate phase. Only running tweens
// are listed, so idle ones cost nothing. Tweens switched on during the step start on the next
// frame; tweens switched off during it are skipped at once.
class TweenSystem : public System {
public:
    explicit TweenSystem(World& world) : world_(world) {}
    void Tick(Phase phase) override;

    void Add(Tween& tween);
    void Remove(Tween& tween);
    size_t RunningCount() const { return tweens_.size() - holes_; }

private:
    void Compact();

    World& world_;
    std::vector<Tween*> tweens_;  // nullptr where a tween left during a step
    size_t holes_ = 0;
    bool ticking_ = false;
};

}  // namespace Engine
