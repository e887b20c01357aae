#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Engine {

// An 8-bit RGBA picture in memory, bytes R, G, B, A per pixel, straight (not premultiplied)
// alpha, rows top to bottom. What decoders, rasterisers and canvases hand each other.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;  // width * height * 4

    Image() = default;
    Image(int w, int h) : width(w), height(h), pixels(static_cast<size_t>(w) * h * 4, 0) {}
    bool Empty() const { return width <= 0 || height <= 0; }
    uint8_t* At(int x, int y) { return pixels.data() + (static_cast<size_t>(y) * width + x) * 4; }
    const uint8_t* At(int x, int y) const {
        return pixels.data() + (static_cast<size_t>(y) * width + x) * 4;
    }
};

}  // namespace Engine
