#pragma once

// How closely a render of a level's picture matches the artwork's own render: pixels are
// sorted by the nearest of a few known colours (the dark line work, the paper, the fill
// colours), and each colour's pixels are compared as intersection over union. Pixels on a
// one-pixel seam (a neighbour of another colour) count in neither image.
#include <vector>

#include "platform/engine/Math.h"
#include "platform/image.h"

namespace Pack {

struct PictureScore {
    double outline = 1.0;  // the dark pixels' IoU
    struct Fill {
        Engine::Color colour;
        double iou = 1.0;
    };
    std::vector<Fill> fills;
    double WorstFill() const;
};

// Both images the same size. A colour neither image shows counts as agreeing.
PictureScore ComparePictures(const Engine::Image& ours, const Engine::Image& reference,
                             const std::vector<Engine::Color>& fillColours);

}  // namespace Pack
