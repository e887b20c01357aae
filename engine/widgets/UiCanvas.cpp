/*
 * Draws sprites, images, textures, fills and clips given in screen units, with the origin
 * mid-screen and y up, onto a canvas in pixels with y down. Built with a FrameKey, it draws
 * nothing: the same calls describe each item, with its pixel bounds, to the key instead. Each
 * drawing method therefore has two branches that must agree on what affects the pixels. Clips nest
 * through PushClip and PopClip, and in key mode keyClips_ stands in for the canvas's own clip
 * stack. DrawQuad blends slanted sprites pixel by pixel itself unless the canvas is recording.
 */
#include "platform/widgets/UiCanvas.h"

#include <algorithm>
#include <cmath>

namespace Engine {

UiCanvas::UiCanvas(Canvas& canvas, Vec2 screen, float scale)
    : canvas_(canvas), screen_(screen), scale_(scale) {}

// A non-null key_ is what switches every method to describing instead of drawing. The key is held
// by pointer, so it must outlive this object.
UiCanvas::UiCanvas(Canvas& canvas, Vec2 screen, float scale, FrameKey& key)
    : canvas_(canvas), screen_(screen), scale_(scale), key_(&key) {}

Vec2 UiCanvas::ToPixels(Vec2 p) const {
    // On a 720 x 1280 screen at scale 1.5, the centre (0, 0) becomes (540, 960) and the top left
    // (-360, 640) becomes (0, 0).
    return {(p.x + screen_.x * 0.5f) * scale_, (screen_.y * 0.5f - p.y) * scale_};
}

void UiCanvas::AddItem(FrameKey& item, RectF bounds) {
    // The clips in force decide the item's pixels too; the bounds stay a superset.
    for (const RectInt& clip : keyClips_) item.Add(clip);
    key_->AddItem(item, bounds);
}

RectF UiCanvas::ToPixels(const UiRect& r) const {
    // A UiRect's y is its bottom edge, so the top left corner in pixels comes from y + h.
    const Vec2 topLeft = ToPixels(Vec2{r.x, r.y + r.h});
    return {topLeft.x, topLeft.y, r.w * scale_, r.h * scale_};
}

void UiCanvas::PushClip(const UiRect& r) {
    const RectF p = ToPixels(r);
    // Rounded outwards so that partly covered pixels stay in: a span from 10.4 to 15.6 becomes 10
    // to 16.
    const int x0 = static_cast<int>(std::floor(p.x));
    const int y0 = static_cast<int>(std::floor(p.y));
    const int x1 = static_cast<int>(std::ceil(p.x + p.w));
    const int y1 = static_cast<int>(std::ceil(p.y + p.h));
    ++clipDepth_;
    if (key_) {
        // The tag differs from the one PopClip adds, so the key tells a clip opened from a clip
        // closed.
        key_->Add(uint64_t{0xC11Bu});
        key_->Add(RectInt{x0, y0, x1 - x0, y1 - y0});
        keyClips_.push_back({x0, y0, x1 - x0, y1 - y0});
        return;
    }
    // An inverted rectangle becomes an empty clip rather than one of negative size.
    canvas_.PushClip({x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)});
}

void UiCanvas::PopClip() {
    // An unmatched pop is ignored, which also keeps pop_back off an empty keyClips_.
    if (clipDepth_ == 0) return;
    --clipDepth_;
    if (key_) {
        keyClips_.pop_back();
        return key_->Add(uint64_t{0xC10Bu});
    }
    canvas_.PopClip();
}

void UiCanvas::DrawSprite(const Sprite& sprite, const UiRect& dest, Color tint,
                          const UiRect& region) {
    if (!sprite || dest.w <= 0.0f || dest.h <= 0.0f) return;
    // The region holds edges as fractions of the sprite, not a size: w is the right edge and h the
    // top edge. {0, 0, 0.5, 1} is the left half.
    const float left = std::clamp(region.x, 0.0f, 1.0f);
    const float bottom = std::clamp(region.y, 0.0f, 1.0f);
    const float right = std::clamp(region.w, 0.0f, 1.0f);
    const float top = std::clamp(region.h, 0.0f, 1.0f);
    if (right <= left || top <= bottom) return;
    RectInt source = sprite.Rect();
    UiRect part = dest;
    if (left != 0.0f || bottom != 0.0f || right != 1.0f || top != 1.0f) {
        const RectInt r = sprite.Rect();
        const int sx0 = r.x + static_cast<int>(std::lround(left * r.w));
        const int sx1 = r.x + static_cast<int>(std::lround(right * r.w));
        // Texture rows run downwards while the region's y runs upwards, so the top edge gives the
        // first row: with top 1 the source starts at r.y.
        const int sy0 = r.y + static_cast<int>(std::lround((1.0f - top) * r.h));
        const int sy1 = r.y + static_cast<int>(std::lround((1.0f - bottom) * r.h));
        // A thin region can round to no texels at all, for example 0 to 0.004 of a sprite 100
        // wide.
        if (sx1 <= sx0 || sy1 <= sy0) return;
        source = {sx0, sy0, sx1 - sx0, sy1 - sy0};
        // The destination shrinks by the same fractions, so the visible part stays where the whole
        // sprite would show it: the left half of a 200 wide dest covers its first 100 units.
        part = {dest.x + left * dest.w, dest.y + bottom * dest.h, (right - left) * dest.w,
                (top - bottom) * dest.h};
    }
    if (key_) {
        FrameKey item;
        item.Add(sprite);
        item.Add(ToPixels(dest));
        item.Add(tint);
        item.Add(RectF{region.x, region.y, region.w, region.h});
        // Asked with the same texture, source and rectangle that the drawing branch passes to
        // DrawTextureKept, so keep the two in step.
        item.Add(canvas_.KeptCopySeen(*sprite.GetTexture(), source, ToPixels(part)));
        // The whole dest contains the cropped part, so it serves as the bounds.
        return AddItem(item, ToPixels(dest));
    }
    canvas_.DrawTextureKept(*sprite.GetTexture(), source, ToPixels(part), tint);
}

void UiCanvas::DrawImage(const Image& image, const UiRect& dest, Color tint) {
    if (image.Empty()) return;
    if (key_) {
        // Images are drawn converted on the fly, so their pixels are hashed each time.
        FrameKey item;
        item.Add(Texture(image));
        item.Add(ToPixels(dest));
        item.Add(tint);
        return AddItem(item, ToPixels(dest));
    }
    canvas_.DrawImage(image, {0, 0, image.width, image.height}, ToPixels(dest), tint);
}

void UiCanvas::DrawTexture(const Texture& texture, const UiRect& dest, Color tint) {
    if (texture.Width() <= 0 || texture.Height() <= 0) return;
    // Key mode goes through the overload with a source, so a whole texture and an explicit full
    // source give the same item.
    if (key_) return DrawTexture(texture, {0, 0, texture.Width(), texture.Height()}, dest, tint);
    canvas_.DrawTextureKept(texture, {0, 0, texture.Width(), texture.Height()}, ToPixels(dest),
                            tint);
}

void UiCanvas::DrawTexture(const Texture& texture, RectInt source, const UiRect& dest, Color tint) {
    if (source.w <= 0 || source.h <= 0 || dest.w <= 0.0f || dest.h <= 0.0f) return;
    if (key_) {
        FrameKey item;
        item.Add(texture);
        item.Add(source);
        item.Add(ToPixels(dest));
        item.Add(tint);
        item.Add(canvas_.KeptCopySeen(texture, source, ToPixels(dest)));
        return AddItem(item, ToPixels(dest));
    }
    canvas_.DrawTextureKept(texture, source, ToPixels(dest), tint);
}

void UiCanvas::FillRect(const UiRect& dest, Color color) {
    if (key_) {
        FrameKey item;
        // The tag marks the item as a plain fill, which has no texture to tell it apart.
        item.Add(uint64_t{0xF111u});
        item.Add(ToPixels(dest));
        item.Add(color);
        return AddItem(item, ToPixels(dest));
    }
    canvas_.FillRect(ToPixels(dest), color);
}

namespace {

// Colour channels already multiplied by alpha, each from 0 to 255.
struct Premul {
    float r, g, b, a;
};

// Red sits in the lowest byte and alpha in the highest; Store must pack them the same way.
Premul Load(uint32_t p) {
    return {static_cast<float>(p & 0xFFu), static_cast<float>((p >> 8) & 0xFFu),
            static_cast<float>((p >> 16) & 0xFFu), static_cast<float>(p >> 24)};
}

uint32_t Store(const Premul& c) {
    // Clamping comes before rounding, so 255 + 0.5 still truncates to 255 and cannot spill into
    // the next channel.
    auto b = [](float v) { return static_cast<uint32_t>(std::clamp(v, 0.0f, 255.0f) + 0.5f); };
    return b(c.r) | (b(c.g) << 8) | (b(c.b) << 16) | (b(c.a) << 24);
}

// Bilinear sample inside the sprite's rectangle (texel centres at +0.5), edges clamped.
Premul Sample(const Texture& t, const RectInt& r, float x, float y) {
    // With a sprite at x 0 and 4 wide, x = 2.0 becomes 1.5: texels 1 and 2, half each. The
    // rectangle must be at least one texel in size, or the clamp's limits would cross.
    x = std::clamp(x - 0.5f, static_cast<float>(r.x), static_cast<float>(r.x + r.w - 1));
    y = std::clamp(y - 0.5f, static_cast<float>(r.y), static_cast<float>(r.y + r.h - 1));
    const int x0 = static_cast<int>(x);
    const int y0 = static_cast<int>(y);
    // The neighbour is held inside the sprite's rectangle, so texels beside it in a shared texture
    // do not bleed in.
    const int x1 = std::min(x0 + 1, r.x + r.w - 1);
    const int y1 = std::min(y0 + 1, r.y + r.h - 1);
    const float fx = x - x0;
    const float fy = y - y0;
    const Premul a = Load(t.Row(y0)[x0]);
    const Premul b = Load(t.Row(y0)[x1]);
    const Premul c = Load(t.Row(y1)[x0]);
    const Premul d = Load(t.Row(y1)[x1]);
    auto mix = [&](float p, float q, float s, float u) {
        return (p * (1 - fx) + q * fx) * (1 - fy) + (s * (1 - fx) + u * fx) * fy;
    };
    return {mix(a.r, b.r, c.r, d.r), mix(a.g, b.g, c.g, d.g), mix(a.b, b.b, c.b, d.b),
            mix(a.a, b.a, c.a, d.a)};
}

}  // namespace

// Origin is the corner where the sprite's bottom left goes; the two axes are the full edges
// leaving it, so they carry size, rotation and slant together.
void UiCanvas::DrawQuad(const Sprite& sprite, Vec2 origin, Vec2 axisX, Vec2 axisY, Color tint) {
    if (!sprite || tint.a <= 0.0f) return;
    if (key_) {
        FrameKey item;
        item.Add(sprite);
        item.Add(ToPixels(origin));
        item.Add(axisX);
        item.Add(axisY);
        item.Add(tint);
        // The parallelogram's box: its four corners in canvas pixels.
        const Vec2 o = ToPixels(origin);
        const Vec2 ax{axisX.x * scale_, -axisX.y * scale_};
        const Vec2 ay{axisY.x * scale_, -axisY.y * scale_};
        const float xs[4] = {o.x, o.x + ax.x, o.x + ay.x, o.x + ax.x + ay.x};
        const float ys[4] = {o.y, o.y + ax.y, o.y + ay.y, o.y + ax.y + ay.y};
        const auto [minX, maxX] = std::minmax_element(xs, xs + 4);
        const auto [minY, maxY] = std::minmax_element(ys, ys + 4);
        return AddItem(item, {*minX, *minY, *maxX - *minX, *maxY - *minY});
    }
    const Texture& tex = *sprite.GetTexture();
    const RectInt r = sprite.Rect();
    if (r.w <= 0 || r.h <= 0) return;
    // To canvas pixels (y down).
    const Vec2 o = ToPixels(origin);
    // Axes are directions, so they take the scale and the y flip but not the screen offset that
    // ToPixels adds.
    const Vec2 ax{axisX.x * scale_, -axisX.y * scale_};
    const Vec2 ay{axisY.x * scale_, -axisY.y * scale_};
    // The determinant is the parallelogram's signed area. Near zero it has collapsed to a line,
    // and the divisions for u and v below would blow up.
    const float det = ax.x * ay.y - ax.y * ay.x;
    if (std::fabs(det) < 1e-6f) return;
    if (canvas_.Recording()) return canvas_.RecordSlanted(tex, r, {o, ax, ay}, tint);
    const Vec2 corners[4] = {o, o + ax, o + ay, o + ax + ay};
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (const Vec2& c : corners) {
        minX = std::min(minX, c.x), maxX = std::max(maxX, c.x);
        minY = std::min(minY, c.y), maxY = std::max(maxY, c.y);
    }
    // The loop writes to canvas rows directly, so it has to keep to the current clip itself.
    const RectInt clip = canvas_.Clip();
    const int x0 = std::max(clip.x, static_cast<int>(std::floor(minX)));
    const int y0 = std::max(clip.y, static_cast<int>(std::floor(minY)));
    const int x1 = std::min(clip.x + clip.w, static_cast<int>(std::ceil(maxX)));
    const int y1 = std::min(clip.y + clip.h, static_cast<int>(std::ceil(maxY)));
    const float ta = std::clamp(tint.a, 0.0f, 1.0f);
    // Tint colours are multiplied by the tint's alpha to match the premultiplied samples: red 0.5
    // at alpha 0.5 scales by 0.25.
    const float tr = std::clamp(tint.r, 0.0f, 1.0f) * ta;
    const float tg = std::clamp(tint.g, 0.0f, 1.0f) * ta;
    const float tb = std::clamp(tint.b, 0.0f, 1.0f) * ta;
    // Half a texel of slack keeps the sprite's own soft border instead of a hard cut.
    const float padU = 0.5f / r.w;
    const float padV = 0.5f / r.h;
    for (int y = y0; y < y1; ++y) {
        uint32_t* row = canvas_.Row(y);
        for (int x = x0; x < x1; ++x) {
            const float qx = x + 0.5f - o.x;
            const float qy = y + 0.5f - o.y;
            // Inverts the two axes to find where the pixel centre lies in the sprite. With ax
            // (100, 0) and ay (0, -50), det is -5000, and an offset of (25, -10) gives u 0.25 and
            // v 0.2.
            const float u = (qx * ay.y - qy * ay.x) / det;
            const float v = (ax.x * qy - ax.y * qx) / det;
            if (u < -padU || u > 1.0f + padU || v < -padV || v > 1.0f + padV) continue;
            // v grows upwards from the bottom edge while texture rows grow downwards, hence 1 - v.
            Premul s = Sample(tex, r, r.x + u * r.w, r.y + (1.0f - v) * r.h);
            s = {s.r * tr, s.g * tg, s.b * tb, s.a * ta};
            if (s.a <= 0.0f) continue;
            const Premul d = Load(row[x]);
            // Source over destination: a sample alpha of 51 leaves k = 0.8, so a destination
            // channel of 100 contributes 80.
            const float k = 1.0f - s.a / 255.0f;
            row[x] = Store({s.r + d.r * k, s.g + d.g * k, s.b + d.b * k, s.a + d.a * k});
        }
    }
}

}  // namespace Engine
