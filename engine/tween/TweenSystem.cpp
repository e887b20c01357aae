/*
 * Keeps a flat list of running tweens, each storing its own index in slot_ so removal needs no
 * search. Removal leaves a hole, and Compact closes the holes and renumbers the slots, but never
 * during a tick, when the loop's indices must stay put.
 */
#include "engine/tween/TweenSystem.h"

#include "platform/tween.h"

namespace Engine {

void TweenSystem::Add(Tween& tween) {
    if (tween.slot_ != static_cast<size_t>(-1)) return;
    tween.slot_ = tweens_.size();
    tweens_.push_back(&tween);
}

void TweenSystem::Remove(Tween& tween) {
    if (tween.slot_ == static_cast<size_t>(-1)) return;
    tweens_[tween.slot_] = nullptr;
    tween.slot_ = static_cast<size_t>(-1);
    ++holes_;
    if (!ticking_) Compact();
}

void TweenSystem::Compact() {
    if (holes_ == 0) return;
    size_t out = 0;
    for (Tween* t : tweens_) {
        if (!t) continue;
        t->slot_ = out;
        tweens_[out++] = t;
    }
    tweens_.resize(out);
    holes_ = 0;
}

void TweenSystem::Tick(Phase phase) {
    if (phase != Phase::LateUpdate) return;
    const Time& time = world_.GetTime();
    ticking_ = true;
    // Tweens added by handlers during this step sit past `count` and wait for the next frame.
    const size_t count = tweens_.size();
    for (size_t i = 0; i < count; ++i) {
        // Read by index each time, since a handler that adds a tween may reallocate the list.
        Tween* t = tweens_[i];
        if (!t) continue;
        t->Advance(t->ignoreTimeScale ? time.unscaledDeltaTime : time.deltaTime);
    }
    ticking_ = false;
    Compact();
}

}  // namespace Engine
