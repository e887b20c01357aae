#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "level/picture/PictureRender.h"
#include "tools/pack/PictureCompare.h"
#include "tools/svg/Document.h"
#include "tools/svg/PictureImporter.h"
#include "tools/svg/Reference.h"

namespace {

namespace fs = std::filesystem;

const std::string kArt = std::string(INKDOTS_TEST_FIXTURES) + "/openmoji";

// Pictures of the pack (thin shading bands, a thin coloured line, small grey parts), drawn
// from their levels' vectors and by librsvg from the artwork, at the size of the saved
// picture and one framing.
TEST(PictureCheck, LevelsDrawnFromVectorsMatchTheArtwork) {
    const fs::path scratch = fs::path(INKDOTS_OUTPUT_DIR) / "picture-check";
    fs::create_directories(scratch);
    for (const char* id : {"1F4A7", "1F95C", "1F319", "1F69A"}) {
        SCOPED_TRACE(id);
        const std::string svg = kArt + "/" + id + ".svg";
        const Svg::Document document = Svg::ReadDocument(svg);
        const Svg::ImportResult result = Svg::ImportPicture(document);
        ASSERT_TRUE(result.ok);
        ASSERT_TRUE(result.level.picture);
        const Data::VectorPicture& picture = *result.level.picture;
        const auto place = Svg::PlaceDocument(document);
        ASSERT_TRUE(place);
        const Picture::Framing f = Picture::Framing::Of(picture);
        const int size = 2048;
        const Engine::Image reference =
            Svg::RenderWithLibrsvg(svg, place->centre.x + (f.centreX - f.side / 2) / place->scale,
                                   place->centre.y - (f.centreY + f.side / 2) / place->scale,
                                   f.side / place->scale, size, scratch.string());
        std::vector<Engine::Color> fills;
        for (const auto& s : picture.shapes)
            if (s.fillLayer >= 0) fills.push_back(s.colour);
        const Pack::PictureScore score =
            Pack::ComparePictures(Picture::Render(picture, size, {}), reference, fills);
        EXPECT_GE(score.outline, 0.95);
        for (const auto& fill : score.fills) EXPECT_GE(fill.iou, 0.97);
        EXPECT_FALSE(score.fills.empty());
    }
}

TEST(PictureCheck, AShiftedPictureFailsTheComparison) {
    // The check must see a real fault: the same art drawn a few pixels off.
    const std::string svg = kArt + "/1F4A7.svg";
    const Svg::ImportResult result = Svg::ImportPicture(Svg::ReadDocument(svg));
    ASSERT_TRUE(result.ok);
    Data::VectorPicture moved = *result.level.picture;
    const Engine::Image ours = Picture::Render(moved, 512, {});
    moved.minX += 0.08f, moved.maxX += 0.08f;  // the frame moves, so the drawing does
    const Engine::Image shifted = Picture::Render(moved, 512, {});
    EXPECT_LT(Pack::ComparePictures(ours, shifted, {}).outline, 0.9);
    EXPECT_DOUBLE_EQ(Pack::ComparePictures(ours, ours, {}).outline, 1.0);
}

}  // namespace
