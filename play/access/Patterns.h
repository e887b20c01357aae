#pragma once

// The colour-blind aid's patterns: each offer of a colour row has its own (stripes, dots,
// cross-hatch, by its place in the row), shown clearly on its swatch and faintly on the
// dots of the region painted with it, so the three offers differ without hue and a region
// can be matched to the swatch that painted it.
//
// On the picture the pattern lies in world space: every dot of a region shows the part of
// one endless pattern under it, so the overlapping dots join into one patterned surface.
// A dot's sprite is one of a few phase variants of the pattern over the dot's disc, picked
// by where the dot stands; the renderers draw it as any other dot (mask, snapping, caches).
#include <array>
#include <cstddef>
#include <memory>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/image.h"
#include "platform/render/Sprite.h"

namespace Item {

enum class Pattern : unsigned char { Stripes, Dots, Hatch };
inline constexpr size_t kPatternCount = 3;

// The pattern of the offer in place `slot` of its row.
Pattern PatternOfSlot(size_t slot);

// How much of the pattern's ink covers the world point (x, y), 0..1, smoothed over `texel`
// world units (the size of what one sample stands for).
float PatternInk(Pattern pattern, float x, float y, float texel);

// How a patterned dot of one colour is drawn: lines darker than the colour on light and
// mid colours, lighter on dark ones (a sprite's tint can only scale its texels, so a dark
// colour is drawn with a lifted tint over a dimmed texel).
enum class Ink : unsigned char { Darker, Lighter, OnBlack };
Ink InkFor(Engine::Color color);

// The patterned dot sprites for dots `dotSize` world units across, made per pattern and ink
// when first asked for and kept.
class DotPatterns {
public:
    explicit DotPatterns(float dotSize);

    struct Look {
        Engine::Sprite sprite;
        Engine::Color tint;
    };
    // The sprite and tint for a dot centred at world (x, y) painted in `color`.
    Look For(Pattern pattern, Engine::Color color, float x, float y);
    float DotSize() const { return dotSize_; }

private:
    struct Sheet {
        int columns = 0, rows = 0;  // phase steps along the pattern's two axes
        std::vector<Engine::Sprite> variants;
    };
    const Sheet& SheetFor(Pattern pattern, Ink ink);

    float dotSize_;
    std::array<std::unique_ptr<Sheet>, kPatternCount * 3> sheets_;
};

// The swatch's pattern: white lines of `pattern` over a `size` x `size` transparent image,
// inside the swatch's disc, to be tinted with SwatchInk.
Engine::Image SwatchPatternImage(Pattern pattern, int size);
// Ink that shows on a swatch of `color`: dark and translucent on light colours, white on dark.
Engine::Color SwatchInk(Engine::Color color);

}  // namespace Item
