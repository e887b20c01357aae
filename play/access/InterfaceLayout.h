#pragma once

#include <vector>

#include "platform/engine/Ref.h"
#include "platform/engine/World.h"

namespace Item {

// The player's layout settings applied to the authored interface once, as the scene is made
// (before anchors first place their objects):
// - left-handed: each of `mirrored` moves to the other side of the screen (its anchor's side
//   and offset flipped, else its x), and the children of each of `mirroredRows` swap sides
//   in their row (the palette's swatches);
// - larger interface: each of `enlarged` grows by `largeScale`, text and all, and an anchored
//   one keeps its edge margin in proportion; Refresh follows a change of the option made
//   while the scene is open (the comfort page calls it as it closes).
class InterfaceLayout : public Engine::Component {
public:
    std::vector<Engine::Ref<Engine::Object>> mirrored;
    std::vector<Engine::Ref<Engine::Object>> mirroredRows;
    std::vector<Engine::Ref<Engine::Object>> enlarged;
    // The palette, and a 600-wide card, still fit a 9:16 screen's width.
    static constexpr float kLargeScale = 1.18f;
    float largeScale = kLargeScale;

    void Awake() override;
    // Grows or shrinks `enlarged` to the saved larger-interface option, when it changed.
    void Refresh();

    static void Mirror(Engine::Object& object);
    static void Enlarge(Engine::Object& object, float scale);

private:
    bool large_ = false;  // `enlarged` is grown
};

}  // namespace Item
