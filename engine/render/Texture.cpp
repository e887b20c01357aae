/*
 * Stores pixels premultiplied and converts at the edges, from straight-alpha images on the way in
 * and back on the way out. Each Write raises the version and drops the cached content key, so
 * caches that depend on either notice the change.
 */
#include <cassert>
#include <utility>

#include "engine/render/PixelOps.h"
#include "platform/render/FrameKey.h"
#include "platform/render/Sprite.h"

namespace Engine {

Texture::Texture(const Image& image) : Texture(image.width, image.height) {
    Write(0, 0, image);
}

// Negative sizes become zero before the pixel count is computed.
Texture::Texture(int width, int height)
    : width_(std::max(0, width)),
      height_(std::max(0, height)),
      pixels_(static_cast<size_t>(width_) * height_, 0u) {}

// A size that doesn't match the pixel count yields an empty texture instead of a partly filled
// one.
Texture Texture::FromPremultiplied(int width, int height, std::vector<uint32_t> pixels) {
    Texture t;
    if (width <= 0 || height <= 0 || pixels.size() != static_cast<size_t>(width) * height) return t;
    t.width_ = width;
    t.height_ = height;
    t.pixels_ = std::move(pixels);
    t.version_ = 1;
    return t;
}

void Texture::Write(int x, int y, const Image& image) {
    assert(x >= 0 && y >= 0 && x + image.width <= width_ && y + image.height <= height_ &&
           "Texture::Write: the image does not fit");
    for (int row = 0; row < image.height; ++row) {
        const uint8_t* src = image.At(0, row);
        uint32_t* dst = pixels_.data() + static_cast<size_t>(y + row) * width_ + x;
        for (int col = 0; col < image.width; ++col, src += 4)
            dst[col] = Pixel::Premultiply(src[0], src[1], src[2], src[3]);
    }
    ++version_;
    contentKeyKnown_ = false;
}

// Computed on first use after a change. The size goes in too, so 2x8 and 4x4 textures with equal
// pixels differ.
uint64_t Texture::ContentKey() const {
    if (contentKeyKnown_) return contentKey_;
    FrameKey key;
    key.Add(width_);
    key.Add(height_);
    const size_t n = pixels_.size();
    size_t i = 0;
    // Two pixels share a word and an odd last one goes alone: three pixels make two words.
    for (; i + 1 < n; i += 2)
        key.Add(static_cast<uint64_t>(pixels_[i]) | static_cast<uint64_t>(pixels_[i + 1]) << 32);
    if (i < n) key.Add(static_cast<uint64_t>(pixels_[i]));
    contentKey_ = key.Value();
    contentKeyKnown_ = true;
    return contentKey_;
}

Image Texture::ToImage() const {
    Image image(width_, height_);
    for (size_t i = 0; i < pixels_.size(); ++i)
        Pixel::Unpremultiply(pixels_[i], image.pixels.data() + i * 4);
    return image;
}

}  // namespace Engine
