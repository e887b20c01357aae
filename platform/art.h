#pragma once

// UI art: SVG files rasterised at the size they are shown at, by the installed backend.
#include <stdexcept>
#include <string>

#include "platform/Slot.h"
#include "platform/image.h"
#include "platform/render/Sprite.h"

namespace Engine {

// A file that cannot be read or rasterised; the message names the file.
class ArtError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// How large each picture of a folder is rasterised: its document size times `scale`.
struct ArtFolderOptions {
    float scale = 1.0f;
};

// What draws the art: the backend's, installed through `ArtSlot`. Without one, every picture
// fails with an ArtError that says so.
class ArtRasteriser {
public:
    virtual ~ArtRasteriser() = default;
    virtual Image RasteriseSvg(const std::string& svgText, int width, int height,
                               const std::string& nameForErrors) = 0;
    virtual Image RasteriseSvgFile(const std::string& path, int width, int height) = 0;
    virtual int LoadArtFolder(const std::string& folder, Atlas& atlas,
                              ArtFolderOptions options) = 0;
};

class NoArt;
}  // namespace Engine
extern template class Platform::Slot<Engine::ArtRasteriser, Engine::NoArt>;
namespace Engine {
using ArtSlot = Platform::Slot<ArtRasteriser, NoArt>;

// The SVG at exactly width x height pixels (straight-alpha RGBA). The picture keeps its
// aspect ratio and is centred when the asked size has another one. Throws ArtError.
inline Image RasteriseSvgFile(const std::string& path, int width, int height) {
    return ArtSlot::Get()->RasteriseSvgFile(path, width, height);
}
inline Image RasteriseSvg(const std::string& svgText, int width, int height,
                          const std::string& nameForErrors = "svg") {
    return ArtSlot::Get()->RasteriseSvg(svgText, width, height, nameForErrors);
}

// Adds every *.svg of `folder` to `atlas` under its file name without ".svg", in name order,
// and returns how many were added. Each is rasterised when first found in the atlas. A file
// that fails is logged with its name and skipped (one that fails only as it is rasterised,
// when it is first found); a folder that cannot be read throws ArtError.
inline int LoadArtFolder(const std::string& folder, Atlas& atlas, ArtFolderOptions options = {}) {
    return ArtSlot::Get()->LoadArtFolder(folder, atlas, options);
}

}  // namespace Engine
