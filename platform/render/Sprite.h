#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/image.h"

namespace Engine {

// Pixel rectangle in an image: x, y from the top-left corner, rows top to bottom.
struct RectInt {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;

    constexpr bool operator==(const RectInt&) const = default;
};

// Rectangle on a canvas in pixels, y down; may be fractional.
struct RectF {
    float x = 0.0f;
    float y = 0.0f;
    float w = 0.0f;
    float h = 0.0f;
};

// Pixels ready for drawing: premultiplied RGBA, one uint32_t per pixel with R in the low
// byte (bytes R, G, B, A in memory). Sprites share their texture.
class Texture {
public:
    Texture() = default;
    // Takes a straight-alpha image.
    explicit Texture(const Image& image);
    Texture(int width, int height);
    // Takes premultiplied pixels, `width` * `height` of them.
    static Texture FromPremultiplied(int width, int height, std::vector<uint32_t> pixels);

    int Width() const { return width_; }
    int Height() const { return height_; }
    const uint32_t* Pixels() const { return pixels_.data(); }
    const uint32_t* Row(int y) const { return pixels_.data() + static_cast<size_t>(y) * width_; }
    // Copies a straight-alpha image into the texture at (x, y); it must fit.
    void Write(int x, int y, const Image& image);
    // Back to straight RGBA.
    Image ToImage() const;
    // Bumped by Write, so cached scaled copies know to rebuild.
    uint32_t Version() const { return version_; }
    // A digest of the size and pixels, worked out once after each change (main thread).
    uint64_t ContentKey() const;

private:
    int width_ = 0;
    int height_ = 0;
    uint32_t version_ = 0;
    mutable uint64_t contentKey_ = 0;
    mutable bool contentKeyKnown_ = false;
    std::vector<uint32_t> pixels_;
};

// A region of a texture with a pivot and a size in world units. A value type: copies share
// the texture. An empty sprite (no texture) draws nothing.
class Sprite {
public:
    Sprite() = default;
    // `rect` is in the texture's pixels (top-left origin). `pivot` is 0..1 of the rect,
    // measured from its lower-left corner: (0, 0) lower left, (0.5, 0.5) centre.
    Sprite(std::shared_ptr<const Texture> texture, RectInt rect, Vec2 pivot = {0.5f, 0.5f},
           float pixelsPerUnit = 100.0f);
    // A sprite over a whole new texture made from `image`.
    static Sprite FromImage(const Image& image, Vec2 pivot = {0.5f, 0.5f},
                            float pixelsPerUnit = 100.0f);

    explicit operator bool() const { return texture_ != nullptr; }
    const Texture* GetTexture() const { return texture_.get(); }
    const std::shared_ptr<const Texture>& SharedTexture() const { return texture_; }
    RectInt Rect() const { return rect_; }
    Vec2 Pivot() const { return pivot_; }
    float PixelsPerUnit() const { return pixelsPerUnit_; }
    // Size in world units at scale 1.
    Vec2 WorldSize() const { return {rect_.w / pixelsPerUnit_, rect_.h / pixelsPerUnit_}; }
    // The region's pixels as a straight-alpha image.
    Image ToImage() const;

    bool operator==(const Sprite& o) const {
        return texture_ == o.texture_ && rect_ == o.rect_ && pivot_ == o.pivot_ &&
               pixelsPerUnit_ == o.pixelsPerUnit_;
    }

private:
    std::shared_ptr<const Texture> texture_;
    RectInt rect_;
    Vec2 pivot_{0.5f, 0.5f};
    float pixelsPerUnit_ = 100.0f;
};

// The soft antialiased disc every dot is drawn with: 64 x 64 pixels, white, pivot at the
// centre, 64 pixels per unit (one world unit across at scale 1). Made once, never changed.
const Sprite& DotSprite();

// Named images packed into shared pages. Adding never moves what was added before, so
// sprites handed out stay valid; adding a name again replaces the name's sprite. Pages of
// 1024 leave less unused than larger ones with the game's art (8 MB less resident).
class Atlas {
public:
    explicit Atlas(int pageSize = 1024);

    Sprite Add(std::string name, const Image& image, Vec2 pivot = {0.5f, 0.5f},
               float pixelsPerUnit = 100.0f);
    // A named image made when it is first found, not now (art that a run may never show):
    // Has already says yes. A maker that throws leaves one error line and no sprite.
    void AddLater(std::string name, std::function<Image()> make, Vec2 pivot = {0.5f, 0.5f},
                  float pixelsPerUnit = 100.0f);
    // The named sprite, or an empty sprite.
    Sprite Find(std::string_view name);
    bool Has(std::string_view name) const;
    size_t Size() const { return sprites_.size() + later_.size(); }
    size_t PageCount() const { return pages_.size(); }

private:
    struct Page {
        std::shared_ptr<Texture> texture;
        int shelfY = 0;  // top of the open shelf
        int shelfH = 0;
        int cursorX = 0;
    };
    bool Place(Page& page, int w, int h, int& x, int& y) const;

    int pageSize_;
    std::vector<Page> pages_;
    std::unordered_map<std::string, Sprite> sprites_;
    struct Later {
        std::function<Image()> make;
        Vec2 pivot;
        float pixelsPerUnit;
    };
    std::unordered_map<std::string, Later> later_;
};

}  // namespace Engine
