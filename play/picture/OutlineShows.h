#pragma once

#include <cstddef>

#include "level/builder/LevelInfo.h"
#include "platform/engine/Math.h"
#include "platform/image.h"

namespace Data {

// Where a picture of the world was taken from: the view's centre and half its height, in
// world units, over the whole image (a snapshot, or a camera's canvas).
struct PictureView {
    Engine::Vec2 centre;
    float halfHeight = 1.0f;
};

// The outline dots of a built level that a finished picture of it does not show: a dot
// shows when every pixel of its inner half (at least its centre pixel) is outline-dark.
// Dots outside the picture count as not shown. `dotSize` is a traced dot's width.
size_t HiddenOutlineDots(const Engine::Image& picture, PictureView view,
                         const PathCreator::LevelInfo& level, float dotSize);

}  // namespace Data
