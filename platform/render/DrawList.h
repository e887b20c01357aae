#pragma once

// One frame of the main canvas as draw calls, for a presenter that draws it itself (a GPU)
// instead of reading rasterised pixels. Textures are referenced, not copied: a list is good
// until the next frame changes or frees them.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/render/RegionMask.h"
#include "platform/render/Sprite.h"

namespace Engine {

struct DrawItem {
    enum class Kind : uint8_t {
        Quad,     // `source` of `texture` over `dest`, tinted, blended
        Rect,     // `dest` filled with `color`, blended
        Clear,    // the clip rectangle replaced by `color`
        Slanted,  // `source` of `texture` over the parallelogram DrawList::slants[shape]
    };
    static constexpr uint32_t kNoMask = 0xFFFFFFFFu;

    Kind kind = Kind::Quad;
    const Texture* texture = nullptr;
    RectInt source;
    RectF dest;   // canvas pixels, y down; a negative width or height mirrors
    Color color;  // tint of a quad, colour of a rect or clear; straight alpha
    RectInt clip;
    uint32_t mask = kNoMask;  // index into DrawList::masks
    uint32_t shape = 0;       // slanted: index into DrawList::slants
};

// Where a slanted quad's corners go in canvas pixels: the source region's lower-left corner
// at `origin`, its bottom edge along `axisX`, its left edge along `axisY`.
struct DrawSlant {
    Vec2 origin, axisX, axisY;
};

// A coverage image laid over the canvas: `rect` is where the mask's texels lie, in canvas
// pixels, its top edge first (mask rows run bottom to top).
struct DrawMask {
    std::shared_ptr<const RegionMask> mask;
    RectF rect;
};

struct DrawList {
    int width = 0;
    int height = 0;
    std::vector<DrawItem> items;
    std::vector<DrawMask> masks;
    std::vector<DrawSlant> slants;
    // Textures made for this frame alone (images converted on the fly).
    std::vector<std::shared_ptr<const Texture>> owned;

    void Reset(int w, int h) {
        width = w;
        height = h;
        items.clear();
        masks.clear();
        slants.clear();
        owned.clear();
    }
};

}  // namespace Engine
