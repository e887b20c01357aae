#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Math.h"

namespace Data {

// The finished picture as the artwork draws it, in world units (y up): every painted shape in
// paint order, so it can be drawn clean at any size. Fill shapes that belong to a fill layer
// take the colour the player chose for that layer; the rest keep their own.
struct VectorPicture {
    enum class Rule { NonZero, EvenOdd };
    enum class Cap { Round, Butt, Square };

    // A cubic Bezier contour laid out as level paths are: anchor, control, control, anchor...
    // (3n + 1 points); a closed contour is filled or stroked back to its start.
    struct Contour {
        std::vector<Engine::Vec2> points;
        bool closed = false;
    };

    struct Shape {
        std::vector<Contour> contours;
        bool stroke = false;   // stroked with round joins, else filled
        float width = 0.0f;    // stroke width, world units
        Cap cap = Cap::Round;  // how an open contour's stroke ends
        Rule rule = Rule::NonZero;
        Engine::Color colour;
        int fillLayer = -1;  // index among the level's fill layers (its palette list), or -1
        // A band of another colour painted with its layer (a shading stripe): the layer's own
        // colour in the art. The band keeps its difference from it in whatever colour the
        // layer is painted.
        std::optional<Engine::Color> base;
    };

    // The drawn extent, world units: what a render frames.
    float minX = 0.0f, minY = 0.0f, maxX = 0.0f, maxY = 0.0f;
    // The artwork it was converted from (a file name), for checks against it; may be empty.
    std::string source;
    std::vector<Shape> shapes;
};

}  // namespace Data
