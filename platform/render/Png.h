#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/image.h"

namespace Engine {

// PNG in and out. Failures throw PngError with what went wrong and where (the file name for
// the file variants); callers at the loading boundary catch it.
class PngError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Canvas;

// RGBA8 with alpha. Tuned for speed: low zlib level, one cheap filter.
std::vector<uint8_t> EncodePng(const Image& image);
// The same file as EncodePng(canvas.ReadBack()), read row by row while encoding: no copy of
// the whole image is made, and opaque rows go to the encoder as the canvas holds them.
std::vector<uint8_t> EncodePng(const Canvas& canvas);
// Decoding refuses an image wider or taller than maxSide (at most kMaxPngSide) from its
// header, before any pixel memory is taken.
constexpr int kMaxPngSide = 16384;
Image DecodePng(const uint8_t* data, size_t size, int maxSide = kMaxPngSide);
inline Image DecodePng(const std::vector<uint8_t>& data, int maxSide = kMaxPngSide) {
    return DecodePng(data.data(), data.size(), maxSide);
}

// Writes the whole file (through a temporary beside it, then a rename) or throws.
void WritePngFile(const std::string& path, const Image& image);
Image ReadPngFile(const std::string& path, int maxSide = kMaxPngSide);

}  // namespace Engine
