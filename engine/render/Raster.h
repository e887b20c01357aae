#pragma once

// The span loops every drawing path ends in. A Target is a canvas's pixels plus the
// rectangle that may be written (a clip, or one horizontal band of a threaded frame).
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
// A texture region stretched over `dest` with bilinear sampling, tinted.
void DrawSampled(const Target& target, const Texture& texture, RectInt source, RectF dest,
                 bool flipX, bool flipY, const Pixel::Tint& tint);

}  // namespace Engine::Raster
