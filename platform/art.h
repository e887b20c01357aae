#pragma once

// UI art: SVG files rasterised at the size they are shown at. Implemented by the backend.
#include <stdexcept>
#include <string>

#include "platform/image.h"
#include "platform/render/Sprite.h"

namespace Engine {

// A file that cannot be read or rasterised; the message names the file.
class ArtError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The SVG at exactly width x height pixels (straight-alpha RGBA). The picture keeps its
// aspect ratio and is centred when the asked size has another one. Throws ArtError.
Image RasteriseSvgFile(const std::string& path, int width, int height);
Image RasteriseSvg(const std::string& svgText, int width, int height,
                   const std::string& nameForErrors = "svg");

// How large each picture of a folder is rasterised: its document size times `scale`.
struct ArtFolderOptions {
    float scale = 1.0f;
};

// Adds every *.svg of `folder` to `atlas` under its file name without ".svg", in name order,
// and returns how many were added. Each is rasterised when first found in the atlas. A file
// that fails is logged with its name and skipped (one that fails only as it is rasterised,
// when it is first found); a folder that cannot be read throws ArtError.
int LoadArtFolder(const std::string& folder, Atlas& atlas, ArtFolderOptions options = {});

}  // namespace Engine
