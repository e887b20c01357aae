#pragma once

// Draws one camera's world view: the render system records the visible items in drawing
// order, then Flush splits the canvas into horizontal bands that worker threads draw, each
// walking the whole list clipped to its band. Small sprites are drawn from copies
// resampled once to their pixel size (snapped to whole pixels); larger ones are sampled.
#include <array>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/render/PixelOps.h"
#include "engine/render/Raster.h"
#include "engine/render/WorkerPool.h"
#include "platform/render/Canvas.h"
#include "platform/render/RegionMask.h"

namespace Engine {

class WorldRasterizer {
public:
    explicit WorldRasterizer(int threads);

    void SetThreads(int threads);
    int Threads() const { return pool_->Size(); }
    WorkerPool* Pool() { return pool_.get(); }

    // Starts a view on `canvas`; with `clear`, the canvas is filled with `background` first.
    void Begin(Canvas& canvas, bool clear, Color background);
    // `dest` in canvas pixels, y down; a negative width or height mirrors. Culled here.
    void AddSprite(const Sprite& sprite, RectF dest, Color tint);
    // The same, showing only what lies over `mask`; `toWorld` maps canvas pixels to world
    // points for it: world = (a + px * b, c + py * d) at pixel centres px, py.
    struct PixelToWorld {
        float a = 0, b = 1, c = 0, d = 1;
    };
    void AddMaskedSprite(const Sprite& sprite, RectF dest, Color tint, const RegionMask& mask,
                         PixelToWorld toWorld);
    void AddRect(RectF dest, Color color);
    // Draws everything recorded since Begin.
    void Flush();
    size_t ItemCount() const { return items_.size(); }

private:
    struct Item {
        enum class Kind : uint8_t { Scaled, Sampled, Rect };
        Kind kind = Kind::Rect;
        bool flipX = false;
        bool flipY = false;
        int x = 0;  // scaled: top-left pixel
        int y = 0;
        const void* data = nullptr;  // the ScaledImage or the Texture
        uint32_t shape = 0;          // sampled and rect: index into shapes_
        Pixel::Tint tint;            // rect: its colour is tint.packed
        uint32_t mask = kNoMask;     // index into masks_
    };
    static constexpr uint32_t kNoMask = 0xFFFFFFFFu;
    struct MaskUse {
        const RegionMask* mask;
        PixelToWorld toWorld;
    };
    struct Shape {
        RectInt source;
        RectF dest;
    };
    struct Key {
        const Texture* texture;
        uint32_t version;
        RectInt source;
        int width, height;
        bool flipX, flipY;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        size_t operator()(const Key& k) const;
    };
    struct Entry {
        std::weak_ptr<const Texture> owner;
        Raster::ScaledImage image;
    };
    const Raster::ScaledImage* Scaled(const Sprite& sprite, int width, int height, bool flipX,
                                      bool flipY);
    void Push(const Item& item, int top, int bottom);
    void DrawBand(int band);

    std::unique_ptr<WorkerPool> pool_;
    Canvas* canvas_ = nullptr;
    bool clear_ = false;
    uint32_t background_ = 0;
    std::vector<Item> items_;
    std::vector<Shape> shapes_;
    std::vector<MaskUse> masks_;
    uint32_t pendingMask_ = kNoMask;  // the mask of the sprite being added
    int bandCount_ = 1;
    int bandRows_ = 1;
    std::vector<std::vector<uint32_t>> bands_;  // per band, the items touching it, in order
    Color lastColor_{-1.0f, 0.0f, 0.0f, 0.0f};
    Pixel::Tint lastTint_;
    std::unordered_map<Key, std::unique_ptr<Entry>, KeyHash> cache_;
    size_t cacheBytes_ = 0;
    Key lastKey_{};
    const Raster::ScaledImage* lastImage_ = nullptr;
    // Sprites that change from dot to dot (phase variants of a pattern) skip the map here;
    // emptied with lastImage_.
    struct Memo {
        Key key{};
        const Raster::ScaledImage* image = nullptr;
    };
    std::array<Memo, 256> memo_{};
};

}  // namespace Engine
