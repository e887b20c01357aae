/*
 * Checks how a level's original colours are picked: for each fill region, the index of the offered
 * colour that best fits the level's picture. The fixture builds a small level with two regions,
 * writes a matching icon when a test wants one, and places the dots in a throwaway world, because
 * the choice needs the placed layout as well as the level's data. The tests cover a readable icon,
 * a missing one, a level without a picture, and vector shapes in place of an icon.
 */
#include <gtest/gtest.h>

#include "level/builder/PathCreator.h"
#include "level/builder/PathPlacer.h"
#include "level/pool/DotTemplate.h"
#include "platform/render/Png.h"
#include "play/picture/OriginalColors.h"
#include "tests/support/GameSceneKit.h"

namespace {

using PlayKit::Line;

class OriginalColorsTest : public PlayKit::SceneTest {
protected:
    // A square outline 0..2 and two fill regions, the left and right halves, each offering
    // three colours; the level's picture is `icon` in the data folder.
    std::shared_ptr<Data::LevelDataInfo> Level() {
        // The outline comes first in dataInfos and the fills after it, so region 0 is the second
        // entry; levelColors holds entries for the fills alone, in the same order.
        auto level = std::make_shared<Data::LevelDataInfo>();
        Data::DataInfo outline;
        outline.paths.push_back(Line(0.0f, 2.0f, 0.0f));
        outline.paths.push_back(Line(0.0f, 2.0f, 2.0f));
        level->dataInfos.push_back(std::move(outline));
        for (const float x0 : {0.2f, 1.2f}) {
            Data::DataInfo fill;
            // Six rows from y 0.3 to 1.55. With x from 0.2 to 0.8 and from 1.2 to 1.8, each region
            // stays inside its own half of the picture.
            for (float y = 0.3f; y < 1.8f; y += 0.25f)
                fill.paths.push_back(Line(x0, x0 + 0.6f, y, true));
            level->dataInfos.push_back(std::move(fill));
        }
        // The expected results are indices into these lists: for region 0 red is 2 and yellow is
        // 1, for region 1 blue is 1 and white is 2.
        level->colorInfo.levelColors.push_back({{kGreen, kYellow, kRed}});
        level->colorInfo.levelColors.push_back({{kRed, kBlue, kWhite}});
        level->icon = "icon.png";
        return level;
    }
    // 40 x 40: a black frame, red on the left, blue on the right.
    void WriteIcon() {
        Engine::Image icon(40, 40);
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 40; ++x) {
                uint8_t* p = icon.At(x, y);
                // The frame is two pixels wide on every side: columns and rows 0, 1, 38 and 39.
                const bool frame = x < 2 || y < 2 || x > 37 || y > 37;
                // The paints lie close to the swatches without being equal to them: kRed is about
                // 229.5, 20.4, 30.6 on this scale against 230, 20, 30 here.
                const uint8_t rgb[3] = {static_cast<uint8_t>(frame    ? 0
                                                             : x < 20 ? 230
                                                                      : 30),
                                        20,
                                        static_cast<uint8_t>(frame    ? 0
                                                             : x < 20 ? 30
                                                                      : 220)};
                p[0] = rgb[0], p[1] = rgb[1], p[2] = rgb[2], p[3] = 255;
            }
        Engine::WritePngFile((dataDir / "icon.png").string(), icon);
    }
    // The dots are placed from a fresh Level(), while `info` goes to the colour choice alone. A
    // test can therefore change the icon or the vectors of its own copy and leave the layout as it
    // is.
    std::vector<size_t> Chosen(const Data::LevelDataInfo& info) {
        catalogue->lvDataList = {std::make_shared<Data::LevelDataInfo>()};
        auto level = Level();
        catalogue->lvDataList[0] = level;
        Engine::World world;
        PathCreator::PathPlacer* placer = nullptr;
        world.Build([&] {
            placer = &world.CreateObject("PathPlacer").Add<PathCreator::PathPlacer>();
            // The dot template and the catalogue have to be set before Load, which counts levels
            // from 1: Load(1) places lvDataList[0].
            placer->pointPrefab = Pooling::DotTemplate();
            placer->levelData = catalogue;
        });
        placer->Load(1);
        // The layout belongs to the local world, so the choice is made before that world ends;
        // what goes back is plain indices.
        return Data::OriginalColors(info, placer->lvInfo, dataDir.string());
    }

    static constexpr Engine::Color kRed{0.9f, 0.08f, 0.12f, 1.0f};
    static constexpr Engine::Color kBlue{0.12f, 0.08f, 0.86f, 1.0f};
    static constexpr Engine::Color kGreen{0.1f, 0.8f, 0.2f, 1.0f};
    static constexpr Engine::Color kYellow{0.95f, 0.9f, 0.1f, 1.0f};
    static constexpr Engine::Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
    std::shared_ptr<Data::LevelData> catalogue = std::make_shared<Data::LevelData>();
};

TEST_F(OriginalColorsTest, EachRegionTakesTheOfferedColourItsPictureShowsThere) {
    WriteIcon();
    EXPECT_EQ(Chosen(*Level()), (std::vector<size_t>{2, 1}));
    EXPECT_TRUE(Errors().empty());
}

TEST_F(OriginalColorsTest, WithoutAReadablePictureEveryRegionTakesItsFirstOffer) {
    // No icon was written, so the name in the level leads to no file: each region falls back to
    // index 0 and the log names the file once.
    EXPECT_EQ(Chosen(*Level()), (std::vector<size_t>{0, 0}));
    EXPECT_EQ(ErrorsContaining("icon.png"), 1u);
    auto none = Level();
    none->icon.clear();
    // The error from the first half would otherwise still be in the log and fail the check below.
    log.Clear();
    EXPECT_EQ(Chosen(*none), (std::vector<size_t>{0, 0}));
    EXPECT_TRUE(Errors().empty()) << "a level without a picture is no error";
}

}  // namespace

namespace {

TEST_F(OriginalColorsTest, WithoutAReferencePictureTheVectorsTellEachRegionsPaint) {
    // A player's drawing: no reference picture, but its vectors paint region 0 yellow and
    // region 1, a band, white over a blue base.
    auto level = Level();
    level->icon.clear();
    auto picture = std::make_shared<Data::VectorPicture>();
    Data::VectorPicture::Shape yellow;
    yellow.fillLayer = 0;
    // Near kYellow but not equal to it, so the match has to be by closeness.
    yellow.colour = {0.9f, 0.85f, 0.2f, 1.0f};
    Data::VectorPicture::Shape band;
    band.fillLayer = 1;
    band.colour = {1.0f, 1.0f, 1.0f, 1.0f};
    // Region 1 offers both white and blue, so the result tells which was used: 1 is the base, 2
    // would be the band's own white.
    band.base = kBlue;
    picture->shapes = {yellow, band};
    level->picture = picture;
    EXPECT_EQ(Chosen(*level), (std::vector<size_t>{1, 1}));
}

}  // namespace
