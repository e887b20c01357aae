#pragma once

#include "level/data/LevelData.h"
#include "platform/image.h"

namespace Svg {

// How dots look once a level is finished, in world units (the game's dot sizes).
struct DotLooks {
    float outlineSpacing = 0.1f;
    float fillSpacing = 0.25f;  // fill layers sample at 2.5 times the outline spacing
    float outlineRadius = 0.11f;
    float fillRadius = 0.25f;
    float halfView = 3.6f;  // the square of world space shown
};

// The level as the player sees it finished: outlines and solid shapes black, each fill
// layer in the first colour of its set, white auto-draw regions white, layer 0 on top, on a
// white square of `size` pixels. Layers with a region show only inside it, as in the game.
Engine::Image RenderFinishedLevel(const Data::LevelDataInfo& level, int size,
                                  const DotLooks& looks = {});

}  // namespace Svg
