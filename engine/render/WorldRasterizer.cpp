/*
 * Paints one view into a canvas on several threads. Begin fixes the canvas and cuts its clip into
 * horizontal bands, the Add methods queue items and list each under the bands it touches, and
 * Flush draws the bands in parallel. Queueing runs on the calling thread and the bands only read
 * what was queued, so no locks are needed around the items. Small and masked sprites come from
 * resampled copies that are cached across views, while large ones are sampled from their texture.
 */
#include "engine/render/WorldRasterizer.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace Engine {

namespace {
// Sprites up to this many pixels are drawn from resampled copies.
constexpr float kScaledMaxArea = 256.0f * 256.0f;
// The copies are dropped wholesale past this size, between frames.
constexpr size_t kCacheBudget = 64u << 20;
// Bands are not cut thinner than this many rows.
constexpr int kMinBandRows = 32;
// Has to be a power of two for the mask in MemoSlot, and no more than 256, as the slot comes from
// eight bits.
constexpr size_t kMemoSlots = 256;

// A cheap spread of what differs between the sprites of one texture: their place in it
// (multiples of their size) and their drawn width.
template <class K>
size_t MemoSlot(const K& k) {
    uint64_t h = (reinterpret_cast<uintptr_t>(k.texture) >> 4) +
                 static_cast<uint64_t>(k.source.x) * 0x9E3779B1u +
                 static_cast<uint64_t>(k.source.y) * 0x85EBCA77u +
                 static_cast<uint64_t>(k.width) * 0xC2B2AE3Du;
    // The multiplication carries differences in the low bits up to the top byte, which is the part
    // used as the slot.
    h *= 0x2C1B3C6D297A5F3Bull;
    return static_cast<size_t>(h >> 56) & (kMemoSlots - 1);
}
}  // namespace

size_t WorldRasterizer::KeyHash::operator()(const Key& k) const {
    size_t h = std::hash<const void*>()(k.texture);
    auto mix = [&h](uint64_t v) { h ^= v + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2); };
    mix(k.version);
    // The lower half goes through uint32_t so that the sign of a negative value cannot spread over
    // the upper half.
    mix((static_cast<uint64_t>(k.source.x) << 32) | static_cast<uint32_t>(k.source.y));
    mix((static_cast<uint64_t>(k.source.w) << 32) | static_cast<uint32_t>(k.source.h));
    mix((static_cast<uint64_t>(k.width) << 32) | static_cast<uint32_t>(k.height));
    mix((k.flipX ? 1u : 0u) | (k.flipY ? 2u : 0u));
    return h;
}

WorldRasterizer::WorldRasterizer(int threads)
    : pool_(std::make_unique<WorkerPool>(std::max(1, threads))) {}

// Replacing the pool ends the old one, so whoever holds it has to fetch the new one. An equal
// count keeps the pool and its threads.
void WorldRasterizer::SetThreads(int threads) {
    if (std::max(1, threads) != pool_->Size())
        pool_ = std::make_unique<WorkerPool>(std::max(1, threads));
}

// Starts a view and has to come before any Add call. Items queued for an earlier view are dropped
// here.
void WorldRasterizer::Begin(Canvas& canvas, bool clear, Color background) {
    canvas_ = &canvas;
    // A canvas makes its pixels at their first use: here, not in the bands' threads at once.
    canvas.Pixels();
    clear_ = clear;
    background_ = Pixel::FromColor(background);
    items_.clear();
    shapes_.clear();
    masks_.clear();
    // These shortcuts point into cache_, so they are emptied before it may be cleared.
    lastImage_ = nullptr;
    memo_.fill({});
    // Only here can the whole cache go: queued items hold plain pointers to its images until Flush
    // has drawn them.
    if (cacheBytes_ > kCacheBudget) {
        cache_.clear();
        cacheBytes_ = 0;
    }
    // More bands than threads evens out views where the picture fills only the middle.
    const int rows = std::max(1, canvas.Clip().h);
    // A clip of 1000 rows on 8 threads could make 31 bands and is held to 24. Rounding up gives 42
    // rows each, with 34 left for the last.
    bandCount_ = std::clamp(rows / kMinBandRows, 1, pool_->Size() * 3);
    bandRows_ = (rows + bandCount_ - 1) / bandCount_;
    if (static_cast<int>(bands_.size()) < bandCount_) bands_.resize(bandCount_);
    // bands_ never shrinks, so lists beyond the current count are cleared as well.
    for (auto& band : bands_) band.clear();
}

// Returns the sprite resampled to exactly this size and flip, looking at the last image, then the
// memo, then the map, and resampling only if all three miss.
const Raster::ScaledImage* WorldRasterizer::Scaled(const Sprite& sprite, int width, int height,
                                                   bool flipX, bool flipY) {
    const Texture* texture = sprite.GetTexture();
    const Key key{texture, texture->Version(), sprite.Rect(), width, height, flipX, flipY};
    // Runs of equal dots hit this without hashing. It is reset every view, so a texture at a
    // reused address is caught by the owner check below.
    if (lastImage_ && key == lastKey_) return lastImage_;
    static_assert(std::tuple_size_v<decltype(memo_)> == kMemoSlots);
    Memo& memo = memo_[MemoSlot(key)];
    if (memo.image && memo.key == key) {
        lastKey_ = key;
        lastImage_ = memo.image;
        return lastImage_;
    }
    auto it = cache_.find(key);
    if (it != cache_.end() && it->second->owner.expired()) {
        cacheBytes_ -= it->second->image.Bytes();
        cache_.erase(it);
        it = cache_.end();
        // The memo may still point at the image just erased.
        memo_.fill({});
    }
    if (it == cache_.end()) {
        // Allocated on its own, so the image stays in place when the map grows and the items'
        // pointers to it hold.
        auto entry = std::make_unique<Entry>();
        entry->owner = sprite.SharedTexture();
        entry->image = Raster::Resample(*texture, sprite.Rect(), width, height, flipX, flipY);
        cacheBytes_ += entry->image.Bytes();
        it = cache_.emplace(key, std::move(entry)).first;
    }
    lastKey_ = key;
    lastImage_ = &it->second->image;
    memo = {key, lastImage_};
    return lastImage_;
}

namespace {

// The same result as floor(v + 0.5). The cast cuts towards zero, so negative values need the
// correction: -1.2 gives r -0.7, i 0, and then -1.
inline int Round(float v) {
    const float r = v + 0.5f;
    const int i = static_cast<int>(r);
    return i - (r < static_cast<float>(i) ? 1 : 0);
}

}  // namespace

// Queues an item covering the rows from top up to but not including bottom. With bands of 80 rows
// from row 0, rows 70 to 100 give bands 0 and 1.
void WorldRasterizer::Push(const Item& item, int top, int bottom) {
    const RectInt clip = canvas_->Clip();
    const int first = std::max(0, (top - clip.y) / std::max(1, bandRows_));
    const int last = std::min(bandCount_ - 1, (bottom - 1 - clip.y) / std::max(1, bandRows_));
    // The row tests are needed besides the band numbers: division cuts towards zero, so an item
    // just above the clip would still come out in band 0.
    if (bottom <= clip.y || top >= clip.y + clip.h || first > last) return;
    const auto index = static_cast<uint32_t>(items_.size());
    items_.push_back(item);
    // Indices are added in call order, so every band paints its items in the order they were
    // queued.
    for (int b = first; b <= last; ++b) bands_[b].push_back(index);
}

void WorldRasterizer::AddMaskedSprite(const Sprite& sprite, RectF dest, Color tint,
                                      const RegionMask& mask, PixelToWorld toWorld) {
    // Most dots of a region lie wholly inside or outside it: only those on its edge sample.
    const float x0 = toWorld.a + dest.x * toWorld.b, x1 = toWorld.a + (dest.x + dest.w) * toWorld.b;
    const float y0 = toWorld.c + dest.y * toWorld.d, y1 = toWorld.c + (dest.y + dest.h) * toWorld.d;
    switch (mask.Over(std::min(x0, x1), std::min(y0, y1), std::max(x0, x1), std::max(y0, y1))) {
        case RegionMask::Cover::None:
            return;
        case RegionMask::Cover::Full:
            AddSprite(sprite, dest, tint);
            return;
        case RegionMask::Cover::Part:
            break;
    }
    // Only the mask's address is kept, so the mask has to live until Flush.
    masks_.push_back({&mask, toWorld});
    // Passes the mask to AddSprite, which copies it into the item; it is reset right after so that
    // the next plain sprite is not masked.
    pendingMask_ = static_cast<uint32_t>(masks_.size() - 1);
    AddSprite(sprite, dest, tint);
    pendingMask_ = kNoMask;
}

void WorldRasterizer::AddSprite(const Sprite& sprite, RectF dest, Color tint) {
    if (!sprite || tint.a <= 0.0f) return;
    const RectInt source = sprite.Rect();
    if (source.w <= 0 || source.h <= 0) return;
    Item item;
    item.flipX = dest.w < 0.0f;
    item.flipY = dest.h < 0.0f;
    if (item.flipX) dest.x += dest.w, dest.w = -dest.w;
    if (item.flipY) dest.y += dest.h, dest.h = -dest.h;
    if (dest.w <= 0.0f || dest.h <= 0.0f) return;
    // Cull against the canvas.
    const float cw = static_cast<float>(canvas_->Width());
    const float ch = static_cast<float>(canvas_->Height());
    if (dest.x >= cw || dest.y >= ch || dest.x + dest.w <= 0.0f || dest.y + dest.h <= 0.0f) return;
    if (!(tint == lastColor_)) {  // dots come in runs of one colour
        lastColor_ = tint;
        lastTint_ = Pixel::Tint::From(tint);
    }
    item.tint = lastTint_;
    // A very faint tint may pass the test above and still convert to zero alpha.
    if (item.tint.a == 0u) return;

    item.mask = pendingMask_;
    // Masked sprites always go through a resampled copy: one masked span loop serves them.
    if (dest.w * dest.h <= kScaledMaxArea || item.mask != kNoMask) {
        // At least one pixel each way, so tiny dots do not vanish. A height of 0.4 at y 4.6
        // becomes 1 at 4.6 + 0.2 - 0.5 = 4.3, so row 4.
        const int w = std::max(1, Round(dest.w));
        const int h = std::max(1, Round(dest.h));
        item.kind = Item::Kind::Scaled;
        item.x = Round(dest.x + dest.w * 0.5f - w * 0.5f);
        item.y = Round(dest.y + dest.h * 0.5f - h * 0.5f);
        item.data = Scaled(sprite, w, h, item.flipX, item.flipY);
        Push(item, item.y, item.y + h);
    } else {
        item.kind = Item::Kind::Sampled;
        item.data = sprite.GetTexture();
        item.shape = static_cast<uint32_t>(shapes_.size());
        shapes_.push_back({source, dest});
        // Rows are taken generously, since they only choose the bands: y from 10.2 to 20.5 gives
        // 10 to 22.
        Push(item, static_cast<int>(std::floor(dest.y)),
             static_cast<int>(std::ceil(dest.y + dest.h)) + 1);
    }
}

void WorldRasterizer::AddRect(RectF dest, Color color) {
    if (dest.w < 0.0f) dest.x += dest.w, dest.w = -dest.w;
    if (dest.h < 0.0f) dest.y += dest.h, dest.h = -dest.h;
    Item item;
    item.kind = Item::Kind::Rect;
    item.tint.packed = Pixel::FromColor(color);
    // Alpha sits in the top byte, and at zero the rectangle would leave no trace.
    if ((item.tint.packed >> 24) == 0u) return;
    if (dest.x >= canvas_->Width() || dest.y >= canvas_->Height() || dest.x + dest.w <= 0.0f ||
        dest.y + dest.h <= 0.0f)
        return;
    item.shape = static_cast<uint32_t>(shapes_.size());
    shapes_.push_back({{}, dest});
    Push(item, static_cast<int>(std::floor(dest.y)),
         static_cast<int>(std::ceil(dest.y + dest.h)) + 1);
}

// Runs on any of the pool's threads. Bands share no rows, so two threads never write the same
// pixel.
void WorldRasterizer::DrawBand(int band) {
    const RectInt clip = canvas_->Clip();
    const int top = clip.y + band * bandRows_;
    const int bottom = std::min(clip.y + clip.h, top + bandRows_);
    // Rounding the band height up can leave nothing for the last bands.
    if (top >= bottom) return;
    const Raster::Target target{
        canvas_->Pixels(), canvas_->Width(), {clip.x, top, clip.w, bottom - top}};
    // Each band clears its own rows before its items, so the background too is filled in parallel.
    if (clear_) Raster::Fill(target, target.clip, background_);
    for (const uint32_t index : bands_[band]) {
        // The kind tells what data points to, a scaled copy or a texture, and the casts below rely
        // on it. An item in several bands is drawn in each, cut to that band's rows.
        const Item& item = items_[index];
        switch (item.kind) {
            case Item::Kind::Scaled:
                if (item.mask != kNoMask) {
                    const MaskUse& use = masks_[item.mask];
                    Raster::DrawScaledMasked(
                        target, *static_cast<const Raster::ScaledImage*>(item.data), item.x, item.y,
                        item.tint, [&](int px, int py) {
                            return use.mask->Sample(
                                use.toWorld.a + (static_cast<float>(px) + 0.5f) * use.toWorld.b,
                                use.toWorld.c + (static_cast<float>(py) + 0.5f) * use.toWorld.d);
                        });
                    break;
                }
                Raster::DrawScaled(target, *static_cast<const Raster::ScaledImage*>(item.data),
                                   item.x, item.y, item.tint);
                break;
            case Item::Kind::Sampled: {
                const Shape& shape = shapes_[item.shape];
                Raster::DrawSampled(target, *static_cast<const Texture*>(item.data), shape.source,
                                    shape.dest, item.flipX, item.flipY, item.tint);
                break;
            }
            case Item::Kind::Rect:
                Raster::FillBlend(target, shapes_[item.shape].dest, item.tint.packed);
                break;
        }
    }
}

void WorldRasterizer::Flush() {
    if (!canvas_) return;
    // Run returns when all bands are done, so canvas_ can be let go after it; a second Flush
    // without a Begin then does nothing.
    pool_->Run(bandCount_, [&](int band) { DrawBand(band); });
    canvas_ = nullptr;
}

}  // namespace Engine
