/*
 * Writes flat boxes and text labels straight into the pixels of an RGBA image. Both functions clip
 * to the target, so callers may pass positions that lie partly or wholly outside it.
 */
#include "tools/pack/Drawing.h"

#include <algorithm>

namespace Pack {

void FillBox(Engine::Image& to, int x, int y, int w, int h, Rgb color) {
    // Clipping first keeps At within the image: x = -3 with w = 10 paints columns 0 to 6. A box
    // that is empty or wholly outside leaves the loops with nothing to do.
    const int x0 = std::max(0, x), x1 = std::min(to.width, x + w);
    const int y0 = std::max(0, y), y1 = std::min(to.height, y + h);
    for (int yy = y0; yy < y1; ++yy)
        for (int xx = x0; xx < x1; ++xx) {
            uint8_t* p = to.At(xx, yy);
            p[0] = color.r, p[1] = color.g, p[2] = color.b, p[3] = 255;
        }
}

int DrawLabel(Engine::Image& to, Engine::TextRenderer* text, std::string_view line, int pixelSize,
              int x, int y, Rgb color) {
    if (!text || line.empty()) return 0;
    const auto glyphs = text->RenderLine(line, pixelSize);
    if (!glyphs || glyphs->Empty()) return 0;
    const uint8_t rgb[3] = {color.r, color.g, color.b};
    for (int gy = 0; gy < glyphs->height; ++gy)
        for (int gx = 0; gx < glyphs->width; ++gx) {
            const int tx = x + gx, ty = y + gy;
            if (tx < 0 || ty < 0 || tx >= to.width || ty >= to.height) continue;
            // The glyph's alpha is the weight of `color` against the pixel below: 0 keeps the
            // pixel, 255 replaces it. The target's own alpha is left as it was.
            const int a = glyphs->At(gx, gy)[3];
            uint8_t* p = to.At(tx, ty);
            for (int k = 0; k < 3; ++k)
                p[k] = static_cast<uint8_t>((rgb[k] * a + p[k] * (255 - a)) / 255);
        }
    return glyphs->width;
}

}  // namespace Pack
