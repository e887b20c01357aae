#include <algorithm>
#include <cmath>

#include "engine/render/PixelOps.h"
#include "platform/render/Sprite.h"

namespace Engine {

Sprite::Sprite(std::shared_ptr<const Texture> texture, RectInt rect, Vec2 pivot,
               float pixelsPerUnit)
    : texture_(std::move(texture)),
      rect_(rect),
      pivot_(pivot),
      pixelsPerUnit_(pixelsPerUnit > 0.0f ? pixelsPerUnit : 100.0f) {
    if (texture_) {
        // Keep the region inside the texture so drawing never reads outside it.
        rect_.x = std::clamp(rect_.x, 0, texture_->Width());
        rect_.y = std::clamp(rect_.y, 0, texture_->Height());
        rect_.w = std::clamp(rect_.w, 0, texture_->Width() - rect_.x);
        rect_.h = std::clamp(rect_.h, 0, texture_->Height() - rect_.y);
    }
}

Sprite Sprite::FromImage(const Image& image, Vec2 pivot, float pixelsPerUnit) {
    return Sprite(std::make_shared<const Texture>(image), {0, 0, image.width, image.height}, pivot,
                  pixelsPerUnit);
}

Image Sprite::ToImage() const {
    Image image(rect_.w, rect_.h);
    if (!texture_) return image;
    for (int y = 0; y < rect_.h; ++y) {
        const uint32_t* row = texture_->Row(rect_.y + y) + rect_.x;
        for (int x = 0; x < rect_.w; ++x) Pixel::Unpremultiply(row[x], image.At(x, y));
    }
    return image;
}

namespace {

// White disc filling the image, alpha from the distance to the rim: a two-pixel soft edge
// that stays smooth when the disc is scaled down to a dozen pixels.
Image MakeDotImage(int size) {
    Image image(size, size);
    const float centre = size * 0.5f;
    const float radius = centre - 1.0f;
    const float soft = 2.0f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float dx = x + 0.5f - centre;
            const float dy = y + 0.5f - centre;
            const float d = std::sqrt(dx * dx + dy * dy);
            const float a = std::clamp((radius - d) / soft + 0.5f, 0.0f, 1.0f);
            uint8_t* p = image.At(x, y);
            p[0] = p[1] = p[2] = 255;
            p[3] = Pixel::ToByte(a);
        }
    return image;
}

}  // namespace

const Sprite& DotSprite() {
    static const Sprite dot = Sprite::FromImage(MakeDotImage(64), {0.5f, 0.5f}, 64.0f);
    return dot;
}

}  // namespace Engine
