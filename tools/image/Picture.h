#pragma once

// A photo or scan of a drawing read as grey levels, with its size and pixel count checked
// from the header before any pixel memory is taken.
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "tools/svg/Refusal.h"

namespace Photo {

// The message names the picture and says what is wrong; `refusal` says it for the player.
class PictureError : public std::runtime_error {
public:
    explicit PictureError(const std::string& what, Svg::Refusal reason = {Svg::Reason::Damaged, {}})
        : std::runtime_error(what), refusal(std::move(reason)) {}
    Svg::Refusal refusal;
};

constexpr size_t kMaxFileBytes = 64u << 20;
constexpr long long kMaxPixels = 40'000'000;
constexpr int kMaxSide = 16384;

// 0 is black, 255 white; row 0 is the top.
struct Grey {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;
    uint8_t At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

// The size a PNG (IHDR) or JPEG (SOF) header claims. Throws PictureError naming `name`.
struct Size {
    int width = 0, height = 0;
};
Size ReadHeader(const uint8_t* data, size_t size, const std::string& name);

// Decodes PNG or JPEG bytes to grey, refusing pictures over the limits before decoding.
Grey Decode(const uint8_t* data, size_t size, const std::string& name);
// Reads the file (at most kMaxFileBytes) and decodes it.
Grey ReadFile(const std::string& path);

}  // namespace Photo
