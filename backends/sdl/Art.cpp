/*
 * Turns SVG files into pictures of an exact pixel size through SDL_image. Single files and texts
 * are rasterised at once, while LoadArtFolder reads each file's text and size now and leaves the
 * drawing to a function stored in the atlas. Problems are raised as ArtError; the folder loader
 * logs those of a single file and goes on with the next.
 */
#include "backends/sdl/Art.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <optional>
#include <vector>

#include "backends/sdl/SurfaceImage.h"
#include "backends/sdl/SvgRoot.h"
#include "platform/engine/Log.h"
#include "platform/files.h"

namespace Backend {

using Engine::ArtError;
using Engine::Image;

namespace {

// Larger than any screen needs; keeps a bad size from asking for gigabytes.
constexpr int kMaxSide = 8192;

// The shipped SVG art is under 8 KB a file.
constexpr size_t kMaxSvgBytes = 4u << 20;

// Turns FileError into ArtError, so that LoadArtFolder's handler skips an unreadable or oversized
// file instead of ending the whole load.
std::string ReadText(const std::string& path) {
    std::optional<std::string> text;
    try {
        text = Platform::ReadFileWithin(path, kMaxSvgBytes);
    } catch (const Platform::FileError& e) {
        throw ArtError(std::string("art: ") + e.what());
    }
    if (!text) throw ArtError("art: cannot read " + path);
    return std::move(*text);
}

Image Rasterise(const std::string& svgText, int width, int height,
                const std::string& nameForErrors) {
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide)
        throw ArtError(Engine::Str("art: ", nameForErrors, ": bad size ", width, "x", height));
    const std::optional<std::string> sized = SvgWithRootSize(svgText, width, height);
    if (!sized) throw ArtError("art: " + nameForErrors + ": no <svg> root with a size");
    // SDL reads straight from this memory without copying it, so `sized` has to live until the
    // picture is loaded. The loader does not close the stream, hence the close below, on success
    // and failure alike.
    SDL_RWops* rw = SDL_RWFromConstMem(sized->data(), static_cast<int>(sized->size()));
    SDL_Surface* surface = rw ? IMG_LoadSVG_RW(rw) : nullptr;
    if (rw) SDL_RWclose(rw);
    if (!surface) throw ArtError("art: " + nameForErrors + ": " + IMG_GetError());
    Image image = ImageFromSurface(surface);
    SDL_FreeSurface(surface);
    if (image.Empty()) throw ArtError("art: " + nameForErrors + ": cannot convert the picture");
    if (image.width != width || image.height != height) {
        // The rasteriser rounds the document size up; crop or pad to the exact ask.
        Image exact(width, height);
        // Copies the overlap row by row, four values per pixel. Asked for 100x50 and given 101x51,
        // it keeps the first 100 pixels of the first 50 rows.
        for (int y = 0; y < std::min(height, image.height); ++y)
            std::copy_n(image.At(0, y), static_cast<size_t>(std::min(width, image.width)) * 4,
                        exact.At(0, y));
        image = std::move(exact);
    }
    return image;
}

}  // namespace

Image SdlArt::RasteriseSvg(const std::string& svgText, int width, int height,
                           const std::string& nameForErrors) {
    return Rasterise(svgText, width, height, nameForErrors);
}

Image SdlArt::RasteriseSvgFile(const std::string& path, int width, int height) {
    return Rasterise(ReadText(path), width, height, path);
}

int SdlArt::LoadArtFolder(const std::string& folder, Engine::Atlas& atlas,
                          Engine::ArtFolderOptions options) {
    namespace fs = std::filesystem;
    std::error_code error;
    std::vector<fs::path> files;
    // Takes only files directly in the folder whose extension is exactly ".svg"; an error at any
    // point of the listing makes the whole call throw.
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
        if (it->is_regular_file() && it->path().extension() == ".svg") files.push_back(it->path());
    if (error) throw ArtError("art: cannot read folder " + folder + ": " + error.message());
    // Directory order is unspecified, so sorting makes the pictures enter the atlas in the same
    // order each run.
    std::sort(files.begin(), files.end());
    int added = 0;
    for (const fs::path& file : files) {
        try {
            const std::string text = ReadText(file.string());
            const std::optional<SvgSize> size = SvgDocumentSize(text);
            if (!size) throw ArtError("art: " + file.string() + ": no <svg> root with a size");
            // At scale 1.5 a width of 25 becomes 37.5 and rounds to 38. The floor of 1 keeps tiny
            // art from rounding to 0, which Rasterise rejects.
            const int w = std::max(1, static_cast<int>(std::lround(size->width * options.scale)));
            const int h = std::max(1, static_cast<int>(std::lround(size->height * options.scale)));
            // Rasterised when first drawn: most art is not on the first screens.
            atlas.AddLater(file.stem().string(), [text, w, h, path = file.string()] {
                return Rasterise(text, w, h, path);
            });
            ++added;
        } catch (const ArtError& e) {
            Engine::Log::Error(e.what());
        }
    }
    return added;
}

}  // namespace Backend
