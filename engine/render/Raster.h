#pragma once

// The span loops every drawing path ends in. A Target is a canvas's pixels plus the
// rectangle that may be written (a clip, or one horizontal band of a threaded frame).
#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/render/PixelOps.h"
#include "platform/render/Sprite.h"

namespace Engine::Raster {

struct Target {
    uint32_t* pixels = nullptr;
    int stride = 0;  // pixels per row
    RectInt clip;    // writable rectangle, inside the canvas
};

// A sprite region resampled once to an exact pixel size, with per-row spans so drawing
// skips the transparent corners and stores the opaque middle without blending.
struct ScaledImage {
    struct Span {
        int16_t start = 0, end = 0;            // pixels with alpha > 0
        int16_t innerStart = 0, innerEnd = 0;  // a run of fully opaque pixels inside it
    };
    int width = 0;
    int height = 0;
    bool white = false;          // every pixel is white at some alpha: only alpha is kept
    std::vector<uint8_t> alpha;  // when white
    std::vector<uint32_t> rgba;  // otherwise, premultiplied
    std::vector<Span> rows;

    size_t Bytes() const { return alpha.size() + rgba.size() * 4 + rows.size() * sizeof(Span); }
    // Every pixel, premultiplied, rows top to bottom.
    std::vector<uint32_t> Unpacked() const;
};

// Area-averaging when shrinking, bilinear when growing. Flips mirror the result.
ScaledImage Resample(const Texture& texture, RectInt source, int width, int height, bool flipX,
                     bool flipY);

// Replaces the pixels of `rect` (clipped) with `color`.
void Fill(const Target& target, RectInt rect, uint32_t color);
// Blends `color` over the pixels whose centres lie in `dest`.
void FillBlend(const Target& target, RectF dest, uint32_t color);
// The scaled image with its top-left at (x, y), tinted.
void DrawScaled(const Target& target, const ScaledImage& image, int x, int y,
                const Pixel::Tint& tint);
// DrawScaled with every pixel also scaled by coverage(px, py), 0..255.
template <typename Coverage>
void DrawScaledMasked(const Target& target, const ScaledImage& image, int x, int y,
                      const Pixel::Tint& tint, Coverage coverage) {
    const int cx0 = target.clip.x, cx1 = target.clip.x + target.clip.w;
    const int y0 = std::max(y, target.clip.y);
    const int y1 = std::min(y + image.height, target.clip.y + target.clip.h);
    if (y0 >= y1 || x >= cx1 || x + image.width <= cx0) return;
    for (int py = y0; py < y1; ++py) {
        const int iy = py - y;
        const ScaledImage::Span& span = image.rows[static_cast<size_t>(iy)];
        uint32_t* row = target.pixels + static_cast<size_t>(py) * target.stride + x;
        const int lo = std::max<int>(span.start, cx0 - x);
        const int hi = std::min<int>(span.end, cx1 - x);
        const size_t base = static_cast<size_t>(iy) * static_cast<size_t>(image.width);
        for (int i = lo; i < hi; ++i) {
            uint32_t s = image.white ? Pixel::Scale(tint.packed, image.alpha[base + i])
                                     : tint.Apply(image.rgba[base + i]);
            if ((s >> 24) == 0u) continue;
            const uint32_t m = coverage(x + i, py);
            if (m == 0u) continue;
            if (m < 255u) s = Pixel::Scale(s, m);
            row[i] = Pixel::Over(s, row[i]);
        }
    }
}
// A texture region stretched over `dest` with bilinear sampling, tinted.
void DrawSampled(const Target& target, const Texture& texture, RectInt source, RectF dest,
                 bool flipX, bool flipY, const Pixel::Tint& tint);

}  // namespace Engine::Raster
