#pragma once

// Draws a level's vector picture into an image: fills under their rule, strokes with round
// caps and joins, in paint order, each fill layer's shapes in the colour given for it.
#include <optional>
#include <vector>

#include "level/data/VectorPicture.h"
#include "platform/image.h"

namespace Picture {

// The square of world space a render shows: the picture's frame, centred, with a margin of
// kMargin of its larger side all round.
struct Framing {
    static constexpr float kMargin = 0.03f;
    float centreX = 0.0f, centreY = 0.0f, side = 1.0f;
    static Framing Of(const Data::VectorPicture& picture);
};

// `layerColours[i]` paints fill layer i; a layer without an entry keeps the art's colour.
// The paper shows where nothing is painted. The view is `framing`, or the picture's own.
Engine::Image Render(const Data::VectorPicture& picture, int size,
                     const std::vector<Engine::Color>& layerColours,
                     Engine::Color paper = {1.0f, 1.0f, 1.0f, 1.0f},
                     std::optional<Framing> framing = std::nullopt);

// A cubic contour as a polyline no further than `tolerance` from it; ends on its last anchor.
std::vector<Engine::Vec2> Flatten(const std::vector<Engine::Vec2>& points, float tolerance);

}  // namespace Picture
