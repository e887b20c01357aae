// Art and fonts with no backend installed: a picture fails with an error that says so and
// names it, the tools' font renderer is empty, and the run is told once.
#include <gtest/gtest.h>

#include "platform/art.h"
#include "platform/render/Sprite.h"
#include "platform/text.h"
#include "tests/support/LogCapture.h"

namespace {

TEST(BackendStandIns, WithoutAnInstallArtFailsByNameAndNoFontRendererIsMade) {
    const Engine::ArtSlot::Scoped noArt(nullptr);
    const Engine::FontsSlot::Scoped noFonts(nullptr);
    TestSupport::LogCapture log;
    Engine::Atlas atlas;
    const auto error = [](auto draw) {
        try {
            draw();
        } catch (const Engine::ArtError& e) {
            return std::string(e.what());
        }
        return std::string("no error");
    };
    EXPECT_EQ(error([] { Engine::RasteriseSvgFile("ui/panel.svg", 8, 8); }),
              "art: no SVG rasteriser installed; ui/panel.svg is not drawn");
    EXPECT_EQ(error([] { Engine::RasteriseSvg("<svg/>", 8, 8, "logo"); }),
              "art: no SVG rasteriser installed; logo is not drawn");
    EXPECT_EQ(error([&] { Engine::LoadArtFolder("content/ui", atlas); }),
              "art: no SVG rasteriser installed; content/ui is not loaded");
    EXPECT_EQ(Engine::MakeFontRenderer(), nullptr);
    EXPECT_EQ(Engine::MakeFontRenderer(), nullptr);
    EXPECT_EQ(log.Texts(Engine::LogLevel::Warning),
              (std::vector<std::string>{"No SVG rasteriser installed: art is not drawn",
                                        "No fonts installed: text is not drawn"}));
}

}  // namespace
