#include "platform/render/Canvas.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <unordered_map>

#include "engine/render/PixelOps.h"
#include "engine/render/Raster.h"
#include "engine/render/WorkerPool.h"

namespace Engine {

namespace {

RectInt Intersect(RectInt a, RectInt b) {
    const int x0 = std::max(a.x, b.x);
    const int y0 = std::max(a.y, b.y);
    const int x1 = std::min(a.x + a.w, b.x + b.w);
    const int y1 = std::min(a.y + a.h, b.y + b.h);
    // Rectangles that do not meet give a zero size, never a negative one: x spans 0 to 10 and 20
    // to 25 give x0 20, x1 10 and width 0.
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

// Below this many pixels a draw stays on the calling thread.
constexpr float kShareArea = 128.0f * 128.0f;
constexpr int kBandRows = 48;

// Runs `draw` over the clip, split into row bands across the workers when the area is large.
template <class Draw>
void Share(WorkerPool* workers, uint32_t* pixels, int stride, RectInt clip, RectF area,
           const Draw& draw) {
    // An upper bound on the pixels touched; how far the area really overlaps the clip is not
    // worked out.
    const float w = std::min<float>(std::abs(area.w), static_cast<float>(clip.w));
    const float h = std::min<float>(std::abs(area.h), static_cast<float>(clip.h));
    if (!workers || workers->Size() < 2 || w * h < kShareArea || clip.h < 2 * kBandRows) {
        draw(Raster::Target{pixels, stride, clip});
        return;
    }
    // For 1080 rows and 8 workers, 1080 / 48 is 22, capped at 16 bands. Rounding up gives 68 rows
    // each, and the last band takes the 60 left. No two bands share a row.
    const int bands = std::min(clip.h / kBandRows, workers->Size() * 2);
    const int rows = (clip.h + bands - 1) / bands;
    workers->Run(bands, [&](int band) {
        const int top = clip.y + band * rows;
        const int bottom = std::min(clip.y + clip.h, top + rows);
        // With many bands, rounding up can use all the rows before the last band, which then has
        // nothing to draw.
        if (top < bottom) draw(Raster::Target{pixels, stride, {clip.x, top, clip.w, bottom - top}});
    });
}

// Past this many bytes kept copies are let go: those drawn at once wholesale, before the next
// one is made; those a recorded list points at only between frames, by age.
constexpr size_t kKeptBudget = 16u << 20;
// Larger draws are sampled directly: a copy would cost more memory than it saves.
constexpr int kKeptMaxArea = 1024 * 1024;

}  // namespace

// Resampled copies of screen art, keyed by what they show, not where the texture lives.
class ScaledCopies {
public:
    // The reference lasts until a later call finds the budget passed and clears the map, so use it
    // at once. The total can exceed the budget by the copy made last.
    const Raster::ScaledImage& Get(const Texture& texture, RectInt source, int w, int h) {
        const Key key{texture.ContentKey(), source, w, h};
        auto it = copies_.find(key);
        if (it != copies_.end()) return it->second;
        // Drawn at once, so nothing still points at what goes.
        if (bytes_ > kKeptBudget) {
            copies_.clear();
            bytes_ = 0;
        }
        Raster::ScaledImage image = Raster::Resample(texture, source, w, h, false, false);
        bytes_ += image.Bytes();
        return copies_.emplace(key, std::move(image)).first->second;
    }

    // The same copy as a texture for a presenter, once a size has been asked for twice: a
    // size that changes every frame (a tween) is left to the presenter to scale. The list
    // being recorded points at it until it is presented, so nothing held goes here: see
    // NextFrame.
    const Texture* Held(const Texture& texture, RectInt source, int w, int h) {
        const Key key{texture.ContentKey(), source, w, h};
        auto it = held_.find(key);
        if (it != held_.end()) {
            it->second.used = frame_;
            return &it->second.texture;
        }
        if (seen_.size() > 4096) seen_.clear();
        if (seen_.emplace(key, true).second) return nullptr;
        const Raster::ScaledImage image = Raster::Resample(texture, source, w, h, false, false);
        HeldCopy& held = held_[key];
        held.texture = Texture::FromPremultiplied(w, h, image.Unpacked());
        held.used = frame_;
        heldBytes_ += held.Bytes();
        return &held.texture;
    }

    // A new list starts: the one recorded before it has been presented. Past the budget, the
    // copies it did not draw go, by age; the ones it drew stay (the screen draws them again),
    // so a frame that alone needs more than the budget keeps what it needs.
    void NextFrame() {
        if (heldBytes_ > kKeptBudget) {
            for (auto it = held_.begin(); it != held_.end();) {
                if (it->second.used == frame_) {
                    ++it;
                    continue;
                }
                heldBytes_ -= it->second.Bytes();
                it = held_.erase(it);
            }
        }
        ++frame_;
    }

    size_t HeldBytes() const { return heldBytes_; }

    // Whether Held has been asked for this copy before: the next ask draws from the copy.
    bool Seen(const Texture& texture, RectInt source, int w, int h) const {
        const Key key{texture.ContentKey(), source, w, h};
        return held_.count(key) > 0 || seen_.count(key) > 0;
    }

private:
    struct Key {
        uint64_t content;
        RectInt source;
        int w, h;
        // Compares every field, so keys that share a hash are still told apart.
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        size_t operator()(const Key& k) const {
            uint64_t h = k.content;
            auto mix = [&h](uint64_t v) { h = (h ^ v) * 0x9E3779B97F4A7C15ull; };
            // The low half goes through uint32_t, as a negative y would otherwise sign-extend over
            // the bits of x.
            mix((static_cast<uint64_t>(k.source.x) << 32) | static_cast<uint32_t>(k.source.y));
            mix((static_cast<uint64_t>(k.source.w) << 32) | static_cast<uint32_t>(k.source.h));
            mix((static_cast<uint64_t>(k.w) << 32) | static_cast<uint32_t>(k.h));
            // Multiplying carries differences only upward, so the top half is folded down to reach
            // the low bits too.
            return static_cast<size_t>(h ^ (h >> 32));
        }
    };
    struct HeldCopy {
        Texture texture;
        uint64_t used = 0;  // the list that last drew it
        size_t Bytes() const { return static_cast<size_t>(texture.Width()) * texture.Height() * 4; }
    };
    std::unordered_map<Key, Raster::ScaledImage, KeyHash> copies_;
    size_t bytes_ = 0;
    // Node-based: a copy never moves while others come and go.
    std::unordered_map<Key, HeldCopy, KeyHash> held_;
    std::unordered_map<Key, bool, KeyHash> seen_;
    size_t heldBytes_ = 0;
    uint64_t frame_ = 0;
};

Canvas::Canvas(int width, int height) {
    Resize(width, height);
}

void Canvas::Resize(int width, int height) {
    width_ = std::max(0, width);
    height_ = std::max(0, height);
    // Fresh storage each time, made at its first use: only new storage is known to be zero.
    decltype(pixels_)().swap(pixels_);
    clips_.clear();
}

RectInt Canvas::Clip() const {
    const RectInt all{0, 0, width_, height_};
    return clips_.empty() ? all : Intersect(clips_.back(), all);
}

void Canvas::PushClip(RectInt rect) {
    // Each entry is cut to the one below, so Clip need only look at the top. On a large canvas,
    // {10, 10, 50, 50} and then {40, 0, 100, 30} stores {40, 10, 20, 20}.
    clips_.push_back(Intersect(Clip(), rect));
}

void Canvas::PopClip() {
    assert(!clips_.empty() && "Canvas::PopClip without a matching PushClip");
    if (!clips_.empty()) clips_.pop_back();
}

void Canvas::Record(DrawList* list) {
    if (list && kept_.copies) kept_.copies->NextFrame();
    recorder_.list = list;
}

size_t Canvas::HeldCopyBytes() const {
    return kept_.copies ? kept_.copies->HeldBytes() : 0;
}

// Needs a list in recorder_. The item carries the clip of this moment, since the stack may change
// before the list is used, and only a pointer to the texture, which must outlive it. An empty clip
// records nothing.
void Canvas::Add(DrawItem::Kind kind, const Texture* texture, RectInt source, RectF dest,
                 Color color) {
    DrawItem item;
    item.kind = kind;
    item.texture = texture;
    item.source = source;
    item.dest = dest;
    item.color = color;
    item.clip = Clip();
    if (item.clip.w <= 0 || item.clip.h <= 0) return;
    recorder_.list->items.push_back(item);
}

void Canvas::RecordSlanted(const Texture& texture, RectInt source, DrawSlant slant, Color tint) {
    if (!recorder_.list || tint.a <= 0.0f) return;
    DrawList& list = *recorder_.list;
    const size_t before = list.items.size();
    Add(DrawItem::Kind::Slanted, &texture, source, {}, tint);
    // Add skips an item whose clip is empty; without this test the slant would be attached to the
    // item before it.
    if (list.items.size() == before) return;
    list.items.back().shape = static_cast<uint32_t>(list.slants.size());
    list.slants.push_back(slant);
}

void Canvas::Clear(Color color) {
    if (recorder_.list) return Add(DrawItem::Kind::Clear, nullptr, {}, {}, color);
    const RectInt clip = Clip();
    const uint32_t fill = Pixel::FromColor(color);
    Share(workers_.pool, Storage(), width_, clip,
          {0.0f, 0.0f, static_cast<float>(clip.w), static_cast<float>(clip.h)},
          [&](const Raster::Target& t) { Raster::Fill(t, t.clip, fill); });
}

void Canvas::DrawTexture(const Texture& texture, RectInt source, RectF dest, Color tint) {
    if (recorder_.list) {
        source = Intersect(source, {0, 0, texture.Width(), texture.Height()});
        if (source.w <= 0 || source.h <= 0 || tint.a <= 0.0f) return;
        return Add(DrawItem::Kind::Quad, &texture, source, dest, tint);
    }
    const bool flipX = dest.w < 0.0f;
    const bool flipY = dest.h < 0.0f;
    if (flipX) dest.x += dest.w, dest.w = -dest.w;
    if (flipY) dest.y += dest.h, dest.h = -dest.h;
    source = Intersect(source, {0, 0, texture.Width(), texture.Height()});
    const Pixel::Tint t = Pixel::Tint::From(tint);
    Share(workers_.pool, Storage(), width_, Clip(), dest, [&](const Raster::Target& target) {
        Raster::DrawSampled(target, texture, source, dest, flipX, flipY, t);
    });
}

bool Canvas::KeptCopySeen(const Texture& texture, RectInt source, RectF dest) const {
    source = Intersect(source, {0, 0, texture.Width(), texture.Height()});
    const int x0 = static_cast<int>(std::lround(dest.x));
    const int y0 = static_cast<int>(std::lround(dest.y));
    const int w = static_cast<int>(std::lround(dest.x + dest.w)) - x0;
    const int h = static_cast<int>(std::lround(dest.y + dest.h)) - y0;
    return kept_.copies && kept_.copies->Seen(texture, source, w, h);
}

void Canvas::DrawTextureKept(const Texture& texture, RectInt source, RectF dest, Color tint) {
    source = Intersect(source, {0, 0, texture.Width(), texture.Height()});
    const int x0 = static_cast<int>(std::lround(dest.x));
    const int y0 = static_cast<int>(std::lround(dest.y));
    const int w = static_cast<int>(std::lround(dest.x + dest.w)) - x0;
    const int h = static_cast<int>(std::lround(dest.y + dest.h)) - y0;
    if (w <= 0 || h <= 0 || source.w <= 0 || source.h <= 0 || w * h > kKeptMaxArea)
        return DrawTexture(texture, source, dest, tint);
    if (!kept_.copies) kept_.copies = std::make_shared<ScaledCopies>();
    if (recorder_.list) {
        const RectF snapped{static_cast<float>(x0), static_cast<float>(y0), static_cast<float>(w),
                            static_cast<float>(h)};
        if (const Texture* copy = kept_.copies->Held(texture, source, w, h))
            return DrawTexture(*copy, {0, 0, w, h}, snapped, tint);
        return DrawTexture(texture, source, snapped, tint);
    }
    const Raster::ScaledImage& image = kept_.copies->Get(texture, source, w, h);
    const Pixel::Tint t = Pixel::Tint::From(tint);
    Share(workers_.pool, Storage(), width_, Clip(),
          {static_cast<float>(x0), static_cast<float>(y0), static_cast<float>(w),
           static_cast<float>(h)},
          [&](const Raster::Target& target) { Raster::DrawScaled(target, image, x0, y0, t); });
}

void Canvas::DrawSprite(const Sprite& sprite, RectF dest, Color tint) {
    if (!sprite) return;
    DrawTexture(*sprite.GetTexture(), sprite.Rect(), dest, tint);
}

void Canvas::DrawImage(const Image& image, RectInt source, RectF dest, Color tint) {
    source = Intersect(source, {0, 0, image.width, image.height});
    if (source.w <= 0 || source.h <= 0) return;
    Image region(source.w, source.h);
    for (int y = 0; y < source.h; ++y)
        std::copy_n(image.At(source.x, source.y + y), source.w * 4, region.At(0, y));
    if (recorder_.list) {
        auto texture = std::make_shared<const Texture>(region);
        // The list shares ownership because its item holds just a pointer. The direct way below
        // manages with a local texture, as no item refers to it.
        recorder_.list->owned.push_back(texture);
        return DrawTexture(*texture, {0, 0, source.w, source.h}, dest, tint);
    }
    const Texture texture(region);
    DrawTexture(texture, {0, 0, source.w, source.h}, dest, tint);
}

void Canvas::FillRect(RectF dest, Color color) {
    if (recorder_.list) {
        if (color.a <= 0.0f) return;
        return Add(DrawItem::Kind::Rect, nullptr, {}, dest, color);
    }
    if (dest.w < 0.0f) dest.x += dest.w, dest.w = -dest.w;
    if (dest.h < 0.0f) dest.y += dest.h, dest.h = -dest.h;
    const uint32_t fill = Pixel::FromColor(color);
    Share(workers_.pool, Storage(), width_, Clip(), dest,
          [&](const Raster::Target& t) { Raster::FillBlend(t, dest, fill); });
}

Image Canvas::ReadBack() const {
    Image image(width_, height_);
    const uint32_t* pixels = Storage();
    for (size_t i = 0; i < static_cast<size_t>(width_) * height_; ++i)
        Pixel::Unpremultiply(pixels[i], image.pixels.data() + i * 4);
    return image;
}

Color Canvas::PixelColor(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return {0.0f, 0.0f, 0.0f, 0.0f};
    uint8_t p[4];
    Pixel::Unpremultiply(Storage()[static_cast<size_t>(y) * width_ + x], p);
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

}  // namespace Engine
