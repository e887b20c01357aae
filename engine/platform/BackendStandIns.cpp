// What answers while no backend has installed its art or fonts: a tool or test that forgot
// the install fails with a line that says so, not with a blank picture.
#include "platform/art.h"
#include "platform/text.h"

namespace Engine {

class NoArt final : public ArtRasteriser {
public:
    static constexpr std::string_view kMissing = "No SVG rasteriser installed: art is not drawn";
    Image RasteriseSvg(const std::string&, int, int, const std::string& nameForErrors) override {
        throw ArtError("art: no SVG rasteriser installed; " + nameForErrors + " is not drawn");
    }
    Image RasteriseSvgFile(const std::string& path, int, int) override {
        throw ArtError("art: no SVG rasteriser installed; " + path + " is not drawn");
    }
    int LoadArtFolder(const std::string& folder, Atlas&, ArtFolderOptions) override {
        throw ArtError("art: no SVG rasteriser installed; " + folder + " is not loaded");
    }
};

class NoFonts final : public FontSource {
public:
    static constexpr std::string_view kMissing = "No fonts installed: text is not drawn";
    std::unique_ptr<TextRenderer> MakeRenderer() override { return nullptr; }
};

}  // namespace Engine

template class Platform::Slot<Engine::ArtRasteriser, Engine::NoArt>;
template class Platform::Slot<Engine::FontSource, Engine::NoFonts>;
