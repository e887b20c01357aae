#pragma once

#include <string>

#include "platform/art.h"

namespace Backend {

// SVG art drawn by SDL_image's rasteriser. Holds nothing, so the pictures it leaves in an atlas
// to draw later do not depend on it living.
class SdlArt final : public Engine::ArtRasteriser {
public:
    Engine::Image RasteriseSvg(const std::string& svgText, int width, int height,
                               const std::string& nameForErrors) override;
    Engine::Image RasteriseSvgFile(const std::string& path, int width, int height) override;
    int LoadArtFolder(const std::string& folder, Engine::Atlas& atlas,
                      Engine::ArtFolderOptions options) override;
};

}  // namespace Backend
