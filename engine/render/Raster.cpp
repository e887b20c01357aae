/*
 * Draws flat colours and textures as premultiplied 32-bit pixels, clipped against a Target's
 * writable rectangle. Textures take one of two paths. Resample builds a ScaledImage at a fixed
 * pixel size, which DrawScaled can then stamp repeatedly at whole-pixel positions; DrawSampled
 * interpolates straight from the texture on each call and accepts fractional rectangles. Resample
 * also records where the visible and opaque pixels of each row lie, and DrawScaled trusts those
 * spans to decide what to skip, store or blend, so pixels and spans have to change together. No
 * state is kept between calls.
 */
#include "engine/render/Raster.h"

#include <algorithm>
#include <cmath>

namespace Engine::Raster {

namespace {

// The source pixels that feed one output pixel: weights[k] belongs to source index first + k, and
// the weights add up to about 1.
struct Tap {
    int first = 0;
    std::vector<float> weights;
};

// Filter taps of one axis: box (area) weights when shrinking, linear when growing.
std::vector<Tap> AxisTaps(int srcSize, int dstSize) {
    std::vector<Tap> taps(dstSize);
    const double scale = static_cast<double>(srcSize) / dstSize;
    for (int i = 0; i < dstSize; ++i) {
        Tap& tap = taps[i];
        if (scale >= 1.0) {
            // Output pixel i covers [lo, hi) on the source axis, and each source pixel weighs in
            // by its overlap. Shrinking 5 to 2 gives scale 2.5, so i = 0 covers [0, 2.5) and gets
            // the weights 0.4, 0.4 and 0.2.
            const double lo = i * scale;
            const double hi = lo + scale;
            const int first = static_cast<int>(std::floor(lo));
            // Taking ceil(hi) - 1 leaves out a pixel that hi merely touches, and the min stops a
            // rounding error in hi from reaching past the last source pixel.
            const int last = std::min(srcSize - 1, static_cast<int>(std::ceil(hi)) - 1);
            tap.first = first;
            for (int s = first; s <= last; ++s) {
                const double w = std::min<double>(hi, s + 1) - std::max<double>(lo, s);
                tap.weights.push_back(static_cast<float>(w / scale));
            }
        } else {
            // Maps the output pixel's centre to source coordinates in which pixel centres are
            // integers. Growing 2 to 4, i = 1 gives 0.25, so the weights are 0.75 and 0.25; i = 0
            // gives -0.25, where both neighbours clamp to pixel 0.
            const double centre = (i + 0.5) * scale - 0.5;
            int s0 = static_cast<int>(std::floor(centre));
            const double f = centre - s0;
            const int a = std::clamp(s0, 0, srcSize - 1);
            const int b = std::clamp(s0 + 1, 0, srcSize - 1);
            tap.first = a;
            // At a border a single weight is stored, because a second one would make the reader
            // fetch first + 1, which at the far end lies outside the source.
            if (a == b) {
                tap.weights = {1.0f};
            } else {
                tap.weights = {static_cast<float>(1.0 - f), static_cast<float>(f)};
            }
        }
    }
    return taps;
}

inline uint32_t Lerp(uint32_t a, uint32_t b, uint32_t f) {  // f in 0..256
    const uint32_t g = 256u - f;
    const uint32_t rb =
        (((a & Pixel::kLowMask) * g + (b & Pixel::kLowMask) * f) >> 8) & Pixel::kLowMask;
    // These channels were shifted down by 8 before the multiplication, so the product already sits
    // in its final place and needs only the mask. For one channel, 100 and 200 with f = 64 give
    // (100 * 192 + 200 * 64) >> 8 = 125.
    const uint32_t ga =
        (((a >> 8) & Pixel::kLowMask) * g + ((b >> 8) & Pixel::kLowMask) * f) & ~Pixel::kLowMask;
    return rb | ga;
}

inline void BlendInto(uint32_t& dst, uint32_t src) {
    const uint32_t a = src >> 24;
    if (a == 255u) {
        dst = src;
    } else if (a != 0u) {
        dst = Pixel::Over(src, dst);
    }
}

// Pixel range [lo, hi) whose centres lie in [start, start + size).
inline void CentreRange(float start, float size, int& lo, int& hi) {
    // A centre is at p + 0.5, hence the half subtracted before rounding up. Start 2.3 with size 3
    // gives lo = 2 and hi = 5, the pixels with centres 2.5, 3.5 and 4.5.
    lo = static_cast<int>(std::ceil(start - 0.5f));
    hi = static_cast<int>(std::ceil(start + size - 0.5f));
}

// The pixels of `target` whose centres `dest` covers, within its clip: [x0, x1) x [y0, y1).
struct PixelBox {
    // The order of these members matters: FillBlend and DrawSampled unpack the box by position as
    // x0, x1, y0, y1.
    int x0, x1, y0, y1;
    bool Empty() const { return x0 >= x1 || y0 >= y1; }
};

inline PixelBox CoveredPixels(const Target& target, RectF dest) {
    PixelBox b;
    CentreRange(dest.x, dest.w, b.x0, b.x1);
    CentreRange(dest.y, dest.h, b.y0, b.y1);
    b.x0 = std::max(b.x0, target.clip.x);
    b.y0 = std::max(b.y0, target.clip.y);
    b.x1 = std::min(b.x1, target.clip.x + target.clip.w);
    b.y1 = std::min(b.y1, target.clip.y + target.clip.h);
    return b;
}

}  // namespace

std::vector<uint32_t> ScaledImage::Unpacked() const {
    if (!white) return rgba;
    std::vector<uint32_t> out(alpha.size());
    // Premultiplied white has all four channels equal to alpha, so the multiplication copies the
    // byte into each: 0x80 becomes 0x80808080.
    for (size_t i = 0; i < alpha.size(); ++i) out[i] = alpha[i] * 0x01010101u;
    return out;
}

ScaledImage Resample(const Texture& texture, RectInt source, int width, int height, bool flipX,
                     bool flipY) {
    ScaledImage out;
    out.width = width;
    out.height = height;
    // Here the result keeps the requested width and height but has no rows and no pixels.
    if (width <= 0 || height <= 0 || source.w <= 0 || source.h <= 0) return out;
    const std::vector<Tap> xt = AxisTaps(source.w, width);
    const std::vector<Tap> yt = AxisTaps(source.h, height);

    // Horizontal pass into floats, premultiplied, then vertical.
    std::vector<float> mid(static_cast<size_t>(width) * source.h * 4, 0.0f);
    // Only the source rows are filtered here, so mid is already `width` wide but still source.h
    // tall. Taps index relative to the source rectangle, which must lie inside the texture.
    for (int sy = 0; sy < source.h; ++sy) {
        const uint32_t* row = texture.Row(source.y + sy) + source.x;
        for (int x = 0; x < width; ++x) {
            float acc[4] = {0, 0, 0, 0};
            const Tap& tap = xt[x];
            for (size_t k = 0; k < tap.weights.size(); ++k) {
                const uint32_t p = row[tap.first + static_cast<int>(k)];
                for (int c = 0; c < 4; ++c) acc[c] += tap.weights[k] * ((p >> (8 * c)) & 0xFFu);
            }
            float* m = &mid[(static_cast<size_t>(sy) * width + x) * 4];
            for (int c = 0; c < 4; ++c) m[c] = acc[c];
        }
    }
    std::vector<uint32_t> pixels(static_cast<size_t>(width) * height);
    bool white = true;
    for (int y = 0; y < height; ++y) {
        const Tap& tap = yt[y];
        for (int x = 0; x < width; ++x) {
            float acc[4] = {0, 0, 0, 0};
            for (size_t k = 0; k < tap.weights.size(); ++k) {
                const float* m =
                    &mid[(static_cast<size_t>(tap.first + static_cast<int>(k)) * width + x) * 4];
                for (int c = 0; c < 4; ++c) acc[c] += tap.weights[k] * m[c];
            }
            uint32_t ch[4];
            // The added 0.5 turns the truncating cast into rounding to nearest.
            for (int c = 0; c < 4; ++c)
                ch[c] = static_cast<uint32_t>(std::clamp(acc[c] + 0.5f, 0.0f, 255.0f));
            for (int c = 0; c < 3; ++c) ch[c] = std::min(ch[c], ch[3]);  // stay premultiplied
            // Mirroring happens only in where the result is stored, so the taps and both passes
            // ignore it. With width 4, a flipped x = 0 lands in column 3.
            const int ox = flipX ? width - 1 - x : x;
            const int oy = flipY ? height - 1 - y : y;
            const uint32_t p = Pixel::Pack(ch[0], ch[1], ch[2], ch[3]);
            pixels[static_cast<size_t>(oy) * width + ox] = p;
            // In premultiplied form white means that every colour channel equals alpha.
            // Transparent pixels pass too, so a wholly transparent image also counts as white.
            if (ch[0] != ch[3] || ch[1] != ch[3] || ch[2] != ch[3]) white = false;
        }
    }

    out.rows.resize(height);
    for (int y = 0; y < height; ++y) {
        const uint32_t* row = &pixels[static_cast<size_t>(y) * width];
        ScaledImage::Span span;
        // In a fully transparent row s runs to width and e stays there, which gives an empty span
        // that DrawScaled skips.
        int s = 0;
        while (s < width && (row[s] >> 24) == 0) ++s;
        int e = width;
        while (e > s && (row[e - 1] >> 24) == 0) --e;
        // Spans are 16-bit, so the width must not exceed 32767.
        span.start = static_cast<int16_t>(s);
        span.end = static_cast<int16_t>(e);
        // The longest opaque run.
        int bestS = s, bestE = s;
        // For alphas 0, 128, 255, 255, 90, 255, 0 the visible span is [1, 6) and the inner run [2,
        // 4). The first of equally long runs wins, and without an opaque pixel the run stays empty
        // at s.
        for (int x = s; x < e;) {
            if ((row[x] >> 24) != 255u) {
                ++x;
                continue;
            }
            int r = x;
            while (r < e && (row[r] >> 24) == 255u) ++r;
            if (r - x > bestE - bestS) bestS = x, bestE = r;
            x = r;
        }
        span.innerStart = static_cast<int16_t>(bestS);
        span.innerEnd = static_cast<int16_t>(bestE);
        out.rows[y] = span;
    }
    out.white = white;
    if (white) {
        out.alpha.resize(pixels.size());
        for (size_t i = 0; i < pixels.size(); ++i)
            out.alpha[i] = static_cast<uint8_t>(pixels[i] >> 24);
    } else {
        out.rgba = std::move(pixels);
    }
    return out;
}

void Fill(const Target& target, RectInt rect, uint32_t color) {
    const int x0 = std::max(rect.x, target.clip.x);
    const int y0 = std::max(rect.y, target.clip.y);
    const int x1 = std::min(rect.x + rect.w, target.clip.x + target.clip.w);
    const int y1 = std::min(rect.y + rect.h, target.clip.y + target.clip.h);
    for (int y = y0; y < y1; ++y) {
        uint32_t* row = target.pixels + static_cast<size_t>(y) * target.stride;
        // The colour is stored as it is, alpha included, so a translucent colour replaces what was
        // there.
        std::fill(row + x0, row + x1, color);
    }
}

void FillBlend(const Target& target, RectF dest, uint32_t color) {
    if ((color >> 24) == 0u) return;
    const auto [x0, x1, y0, y1] = CoveredPixels(target, dest);
    if ((color >> 24) == 255u) {
        Fill(target, {x0, y0, x1 - x0, y1 - y0}, color);
        return;
    }
    // The source is constant, so its inverse alpha is computed once. The plain addition below
    // needs a premultiplied colour: with no channel above alpha, the sum cannot carry into the
    // neighbouring channel.
    const uint32_t inv = 255u - (color >> 24);
    for (int y = y0; y < y1; ++y) {
        uint32_t* row = target.pixels + static_cast<size_t>(y) * target.stride;
        for (int x = x0; x < x1; ++x) row[x] = color + Pixel::Scale(row[x], inv);
    }
}

namespace {

// Tinted copies of pixels under an opaque tint. A patterned dot's rows are long runs of
// one pixel: each run is tinted once.
void TintRun(const uint32_t* src, uint32_t* dst, int n, const Pixel::Tint& tint) {
    // Each pass consumes at least one pixel. The pixels A A A B cost two calls to Apply instead of
    // four.
    for (int i = 0; i < n;) {
        const uint32_t p = src[i];
        int end = i + 1;
        while (end < n && src[end] == p) ++end;
        std::fill(dst + i, dst + end, tint.Apply(p));
        i = end;
    }
}

}  // namespace

void DrawScaled(const Target& target, const ScaledImage& image, int x, int y,
                const Pixel::Tint& tint) {
    const int cx0 = target.clip.x, cx1 = target.clip.x + target.clip.w;
    const int y0 = std::max(y, target.clip.y);
    const int y1 = std::min(y + image.height, target.clip.y + target.clip.h);
    if (y0 >= y1 || x >= cx1 || x + image.width <= cx0) return;
    const bool opaqueTint = tint.a >= 256u;

    for (int py = y0; py < y1; ++py) {
        const int iy = py - y;
        const ScaledImage::Span& span = image.rows[iy];
        // Shifted by x so that one index i addresses both the image column and the canvas pixel
        // beneath it.
        uint32_t* row = target.pixels + static_cast<size_t>(py) * target.stride + x;
        // Image-space limits of this row after clipping.
        const int lo = std::max<int>(span.start, cx0 - x);
        const int hi = std::min<int>(span.end, cx1 - x);
        if (lo >= hi) continue;
        // Splits the row into [lo, inLo), [inLo, inHi) and [inHi, hi), which together cover it
        // exactly once. If clipping leaves 8 to 12 of an inner run 6 to 15, both edges are empty.
        // The early continue above guarantees the lo <= hi that clamp requires.
        const int inLo = std::clamp<int>(span.innerStart, lo, hi);
        const int inHi = std::clamp<int>(span.innerEnd, inLo, hi);

        if (image.white) {
            const uint8_t* a = &image.alpha[static_cast<size_t>(iy) * image.width];
            const uint32_t color = tint.packed;
            auto edge = [&](int from, int to) {
                for (int i = from; i < to; ++i) {
                    const uint32_t c = a[i];
                    if (c == 0u) continue;
                    // Full alpha can occur here as well, since only the longest opaque run is kept
                    // as the inner one.
                    const uint32_t s = c == 255u ? color : Pixel::Scale(color, c);
                    row[i] = Pixel::Over(s, row[i]);
                }
            };
            edge(lo, inLo);
            if (opaqueTint) {
                std::fill(row + inLo, row + inHi, color);
            } else {
                const uint32_t inv = 255u - (color >> 24);
                for (int i = inLo; i < inHi; ++i) row[i] = color + Pixel::Scale(row[i], inv);
            }
            edge(inHi, hi);
        } else {
            const uint32_t* src = &image.rgba[static_cast<size_t>(iy) * image.width];
            auto edge = [&](int from, int to) {
                for (int i = from; i < to; ++i) {
                    const uint32_t s = tint.Apply(src[i]);
                    if ((s >> 24) != 0u) row[i] = Pixel::Over(s, row[i]);
                }
            };
            edge(lo, inLo);
            if (tint.identity) {
                std::copy(src + inLo, src + inHi, row + inLo);
            } else if (opaqueTint) {
                TintRun(src + inLo, row + inLo, inHi - inLo, tint);
            } else {
                // A translucent tint makes even the opaque run see-through, so it has to be
                // blended like the edges.
                edge(inLo, inHi);
            }
            edge(inHi, hi);
        }
    }
}

void DrawSampled(const Target& target, const Texture& texture, RectInt source, RectF dest,
                 bool flipX, bool flipY, const Pixel::Tint& tint) {
    if (source.w <= 0 || source.h <= 0 || dest.w <= 0.0f || dest.h <= 0.0f) return;
    if (tint.a == 0u) return;
    const PixelBox box = CoveredPixels(target, dest);
    if (box.Empty()) return;
    const auto [x0, x1, y0, y1] = box;

    // Source coordinates with pixel centres at integers.
    const double sx = source.w / static_cast<double>(dest.w);
    const double sy = source.h / static_cast<double>(dest.h);
    const int maxX = source.w - 1;
    const int maxY = source.h - 1;
    // At 1:1 scale on whole-pixel positions each output pixel matches one source pixel, so
    // interpolation is skipped.
    const bool exact = std::abs(sx - 1.0) < 1e-6 && std::abs(sy - 1.0) < 1e-6 &&
                       std::abs(dest.x - std::round(dest.x)) < 1e-3f &&
                       std::abs(dest.y - std::round(dest.y)) < 1e-3f;

    // Source column and blend fraction of every destination column, the same on each row.
    std::vector<int> columns;
    std::vector<uint8_t> fractions;
    std::vector<uint32_t> rowMix;
    // Starts inverted so that the first column sets both ends.
    int colLo = maxX, colHi = 0;
    if (!exact) {
        columns.resize(x1 - x0);
        fractions.resize(x1 - x0);
        for (int px = x0; px < x1; ++px) {
            // With source.w = 4, dest.x = 10 and dest.w = 8, pixel 13 gives u = 1.75, then 1.25
            // after the half-pixel shift: column 1 with fraction 64. Flipped, u = 2.25 leads to
            // column 1 with fraction 192.
            double u = (px + 0.5 - dest.x) * sx;
            if (flipX) u = source.w - u;
            u = std::clamp(u - 0.5, 0.0, static_cast<double>(maxX));
            int c = static_cast<int>(u);
            uint32_t f = static_cast<uint32_t>((u - c) * 256.0);
            if (f >= 256u) f = 255u;
            if (c >= maxX) c = maxX, f = 0u;  // never reads past the last column
            columns[px - x0] = c;
            fractions[px - x0] = static_cast<uint8_t>(f);
            colLo = std::min(colLo, c);
            // The right-hand neighbour is included because the horizontal step reads column c + 1
            // from the mixed row.
            colHi = std::max(colHi, std::min(c + 1, maxX));
        }
        // Indexed by source column, hence the full source width, though only colLo to colHi are
        // ever filled.
        rowMix.resize(source.w);
    }

    for (int py = y0; py < y1; ++py) {
        double v = (py + 0.5 - dest.y) * sy;
        if (flipY) v = source.h - v;
        v -= 0.5;
        uint32_t* row = target.pixels + static_cast<size_t>(py) * target.stride;
        if (exact) {
            const int iy = std::clamp(static_cast<int>(std::lround(v)), 0, maxY);
            const uint32_t* src = texture.Row(source.y + iy) + source.x;
            const int left = static_cast<int>(std::lround(dest.x));
            if (flipX) {
                for (int px = x0; px < x1; ++px)
                    BlendInto(row[px], tint.Apply(src[maxX - (px - left)]));
            } else {
                for (int px = x0; px < x1; ++px) BlendInto(row[px], tint.Apply(src[px - left]));
            }
            continue;
        }
        // On the last row the clamp leaves a fraction of 0, so no row below it is needed.
        const double vc = std::clamp(v, 0.0, static_cast<double>(maxY));
        const int iy = static_cast<int>(vc);
        const uint32_t fy = static_cast<uint32_t>((vc - iy) * 256.0);
        const uint32_t* r0 = texture.Row(source.y + iy) + source.x;
        const uint32_t* r1 = texture.Row(source.y + std::min(iy + 1, maxY)) + source.x;
        // Blend the two source rows once, then each pixel needs one horizontal step.
        const uint32_t* mixed = r0;
        if (fy != 0u) {
            for (int k = colLo; k <= colHi; ++k) rowMix[k] = Lerp(r0[k], r1[k], fy);
            mixed = rowMix.data();
        }
        const int* ix = columns.data();
        const uint8_t* fx = fractions.data();
        if (tint.identity) {
            for (int px = x0, i = 0; px < x1; ++px, ++i) {
                const int c = ix[i];
                const uint32_t f = fx[i];
                // The test for f == 0 is also a bounds check: the last column has fraction 0, and
                // its c + 1 would lie outside the source row.
                BlendInto(row[px], f == 0u ? mixed[c] : Lerp(mixed[c], mixed[c + 1], f));
            }
        } else {
            // The tint is applied after interpolation, once per output pixel rather than to each
            // source pixel involved.
            for (int px = x0, i = 0; px < x1; ++px, ++i) {
                const int c = ix[i];
                const uint32_t f = fx[i];
                BlendInto(row[px],
                          tint.Apply(f == 0u ? mixed[c] : Lerp(mixed[c], mixed[c + 1], f)));
            }
        }
    }
}

}  // namespace Engine::Raster
