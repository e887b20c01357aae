#include "platform/render/Png.h"

#include <png.h>
#include <zlib.h>

#include "engine/render/PixelOps.h"
#include "platform/files.h"
#include "platform/render/Canvas.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>

namespace Engine {

namespace {

// libpng reports errors by longjmp; the message is kept here and thrown once back in C++.
struct WriteState {
    std::vector<uint8_t>* out;
    std::string error;
};

// libpng does not allow an error handler to return, so this saves the text and jumps to the setjmp
// in WriteRows. EncodePng throws it after WriteRows has returned false.
void OnWriteError(png_structp png, png_const_charp message) {
    auto* state = static_cast<WriteState*>(png_get_error_ptr(png));
    state->error = message ? message : "unknown error";
    png_longjmp(png, 1);
}

// Installed so that libpng drops warnings instead of printing them to stderr.
void OnWarning(png_structp, png_const_charp) {}

void OnWrite(png_structp png, png_bytep data, png_size_t length) {
    auto* state = static_cast<WriteState*>(png_get_io_ptr(png));
    state->out->insert(state->out->end(), data, data + length);
}

// Memory output has nothing to flush, but passing null instead would select libpng's default
// flush, which treats the io pointer as a FILE.
void OnFlush(png_structp) {}

}  // namespace

namespace {

// Where the encoder takes its rows from: row y's RGBA bytes, valid until the next call.
struct RowSource {
    int width = 0;
    int height = 0;
    void* context = nullptr;
    const uint8_t* (*row)(void* context, int y) = nullptr;
};

// The libpng calls alone, so no C++ object lives in the frame that longjmp returns to (the
// row source returns before each libpng call that may jump).
bool WriteRows(WriteState* state, const RowSource* source) {
    png_structp png =
        png_create_write_struct(PNG_LIBPNG_VER_STRING, state, OnWriteError, OnWarning);
    if (!png) {
        state->error = "out of memory";
        return false;
    }
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    if (!info) png_error(png, "out of memory");
    png_set_write_fn(png, state, OnWrite, OnFlush);
    // Speed over size: snapshots are small and written while the player waits.
    png_set_compression_level(png, Z_BEST_SPEED);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    png_set_IHDR(png, info, source->width, source->height, 8, PNG_COLOR_TYPE_RGB_ALPHA,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < source->height; ++y) png_write_row(png, source->row(source->context, y));
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

std::vector<uint8_t> EncodePng(const Image& image) {
    if (image.Empty() || image.pixels.size() != static_cast<size_t>(image.width) * image.height * 4)
        throw PngError("PNG encode: the image is empty or its pixels do not match its size");
    std::vector<uint8_t> out;
    out.reserve(image.pixels.size() / 4);
    WriteState state{&out, {}};
    const RowSource source{image.width, image.height, const_cast<Image*>(&image),
                           [](void* c, int y) { return static_cast<const Image*>(c)->At(0, y); }};
    if (!WriteRows(&state, &source)) throw PngError("PNG encode: " + state.error);
    return out;
}

std::vector<uint8_t> EncodePng(const Canvas& canvas) {
    if (canvas.Width() <= 0 || canvas.Height() <= 0)
        throw PngError("PNG encode: the canvas is empty");
    struct Rows {
        const Canvas* canvas;
        std::vector<uint8_t> straight;  // one row unpremultiplied, when it is not opaque
    } rows{&canvas, std::vector<uint8_t>(static_cast<size_t>(canvas.Width()) * 4)};
    std::vector<uint8_t> out;
    out.reserve(static_cast<size_t>(canvas.Width()) * canvas.Height());
    WriteState state{&out, {}};
    const RowSource source{canvas.Width(), canvas.Height(), &rows, [](void* c, int y) {
                               auto& r = *static_cast<Rows*>(c);
                               const int w = r.canvas->Width();
                               const uint32_t* p = r.canvas->Pixels() +
                                                   static_cast<size_t>(y) * static_cast<size_t>(w);
                               // Premultiplied and straight are the same bytes where opaque.
                               bool opaque = std::endian::native == std::endian::little;
                               for (int x = 0; x < w && opaque; ++x) opaque = (p[x] >> 24) == 255u;
                               if (opaque) return reinterpret_cast<const uint8_t*>(p);
                               for (int x = 0; x < w; ++x)
                                   Pixel::Unpremultiply(p[x], r.straight.data() + x * 4);
                               return static_cast<const uint8_t*>(r.straight.data());
                           }};
    if (!WriteRows(&state, &source)) throw PngError("PNG encode: " + state.error);
    return out;
}

Image DecodePng(const uint8_t* data, size_t size, int maxSide) {
    png_image png;
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    if (!data || size == 0) throw PngError("PNG decode: no data");
    if (!png_image_begin_read_from_memory(&png, data, size))
        throw PngError(std::string("PNG decode: ") + png.message);
    // Set between the two read calls: the first fills in the file's own format, and the second
    // converts to the one requested here, so palette or grey images also arrive as RGBA.
    png.format = PNG_FORMAT_RGBA;
    // The header alone is read so far: refuse a size before its pixels are allocated.
    const auto limit = static_cast<png_uint_32>(std::clamp(maxSide, 1, kMaxPngSide));
    if (png.width == 0 || png.height == 0 || png.width > limit || png.height > limit) {
        // Leaving before png_image_finish_read means the reader state has to be released by hand.
        png_image_free(&png);
        throw PngError("PNG decode: unsupported size " + std::to_string(png.width) + " x " +
                       std::to_string(png.height) + " (at most " + std::to_string(limit) + " x " +
                       std::to_string(limit) + ")");
    }
    Image image(static_cast<int>(png.width), static_cast<int>(png.height));
    // A row stride of 0 tells libpng that the rows are tightly packed.
    if (!png_image_finish_read(&png, nullptr, image.pixels.data(), 0, nullptr)) {
        const std::string message = png.message;
        png_image_free(&png);
        throw PngError("PNG decode: " + message);
    }
    return image;
}

void WritePngFile(const std::string& path, const Image& image) {
    std::vector<uint8_t> bytes;
    try {
        bytes = EncodePng(image);
    } catch (const PngError& e) {
        throw PngError(std::string(e.what()) + " (" + path + ")");
    }
    // Written beside the target, then renamed over it, so a failed write never leaves half
    // a file under the real name.
    const std::string temp = path + ".tmp";
    {
        std::ofstream file(temp, std::ios::binary | std::ios::trunc);
        if (!file) throw PngError("PNG write: cannot open " + temp + " for writing");
        file.write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
        // Closed by hand so that an error while flushing the last bytes shows in the stream state;
        // the destructor would hide it, and the rename would then install a short file.
        file.close();
        if (!file) {
            std::error_code ignored;
            std::filesystem::remove(temp, ignored);
            throw PngError("PNG write: cannot write " + temp);
        }
    }
    std::error_code ec;
    std::filesystem::rename(temp, path, ec);
    if (ec) {
        std::error_code ignored;  // the rename's error is the one to report
        std::filesystem::remove(temp, ignored);
        throw PngError("PNG write: cannot replace " + path + ": " + ec.message());
    }
}

Image ReadPngFile(const std::string& path, int maxSide) {
    std::optional<std::string> bytes;
    try {
        // Far above a 2048 x 2048 picture; a snapshot is a few KB.
        bytes = Platform::ReadFileWithin(path, 64u << 20);
    } catch (const Platform::FileError& e) {
        throw PngError(std::string("PNG read: ") + e.what());
    }
    if (!bytes) throw PngError("PNG read: cannot open " + path);
    try {
        return DecodePng(reinterpret_cast<const uint8_t*>(bytes->data()), bytes->size(), maxSide);
    } catch (const PngError& e) {
        throw PngError(std::string(e.what()) + " (" + path + ")");
    }
}

}  // namespace Engine
