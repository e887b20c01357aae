/*
 * Checks the level snapshots from both ends: GameUtils::TakeScreenshot, which renders a camera to
 * a PNG and updates the library, and Library, which hands the files out as sprites by level
 * number. Most tests write flat pictures whose red value tells the level, so one pixel shows which
 * file a sprite came from. The World is created before the library is fetched and filled, and the
 * saved level decides how far Fill goes. The last test is separate and covers the network check.
 */
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>

#include "platform/render/Png.h"
#include "play/GameUtils.h"
#include "play/snapshot/Library.h"
#include "tests/support/GameSceneKit.h"

namespace {

using Core::GameUtils;
using Data::GameData;
using Data::Library;

// The pack size given to Fill, large enough not to cut the list short in the tests that use it;
// the bound itself is tested with a pack of 3.
constexpr int kPack = 100;

class SnapshotTest : public PlayKit::SceneTest {
protected:
    // A snapshot file of one flat colour.
    void WriteSnapshot(int level, uint8_t red) {
        Engine::Image image(250, 250);
        for (int y = 0; y < 250; ++y)
            for (int x = 0; x < 250; ++x) {
                uint8_t* p = image.At(x, y);
                p[0] = red, p[1] = 10, p[2] = 20, p[3] = 255;
            }
        Engine::WritePngFile((dataDir / ("level_" + std::to_string(level) + ".png")).string(),
                             image);
    }
    // PNG is lossless, so the red written by WriteSnapshot comes back exactly and can be compared
    // without a tolerance.
    static uint8_t RedOf(const Engine::Sprite& sprite) { return sprite.ToImage().At(10, 10)[0]; }

    // A camera over one red square on white.
    Engine::Camera& RedSquareCamera(Engine::World& world) {
        Engine::Object& square = world.CreateObject("square");
        auto& sprite = square.Add<Engine::SpriteRenderer>();
        sprite.sprite = Engine::DotSprite();
        sprite.color = {1.0f, 0.0f, 0.0f, 1.0f};
        square.SetLocalScale({2.0f, 2.0f, 1.0f});
        auto& cam = world.CreateObject("camera").Add<Engine::Camera>();
        // The orthographic size is half the height of the view, so the camera sees 4 units from
        // top to bottom, and the square in the middle leaves the corners to the background.
        cam.orthographicSize = 2.0f;
        cam.backgroundColor = {1.0f, 1.0f, 1.0f, 1.0f};
        return cam;
    }
};

TEST_F(SnapshotTest, TheStartUpFillPutsLevelNAtIndexNMinusOneAndSkipsWhatItCannotRead) {
    WriteSnapshot(1, 100);
    std::ofstream(dataDir / "level_2.png") << "not a png";
    // level_3.png is missing.
    WriteSnapshot(4, 140);
    WriteSnapshot(5, 150);  // level 5 is not finished yet
    GameData::SetLevel(5);
    Engine::World world;
    Library* library = Library::Instance();
    library->Fill(kPack);
    ASSERT_NE(library, nullptr);
    // Levels 1 to 4 are finished when the saved level is 5. The unreadable and the missing one
    // still take a place as empty sprites, which keeps level 4 at index 3.
    EXPECT_EQ(library->sList.size(), 4u);
    EXPECT_EQ(RedOf(library->S(1)), 100);
    EXPECT_FALSE(library->S(2));
    EXPECT_FALSE(library->S(3));
    EXPECT_EQ(RedOf(library->S(4)), 140);
    EXPECT_FALSE(library->S(5));
    EXPECT_FALSE(library->S(0));
    EXPECT_EQ(ErrorsContaining("level_2.png"), 1u);
    // A level never finished (no file) is no error; only the file that cannot be read is.
    EXPECT_EQ(ErrorsContaining("level_3.png"), 0u);
    EXPECT_EQ(Errors().size(), 1u);

    const Engine::Sprite first = library->S(1);
    // The sprite covers the whole file with its pivot at a corner; at 100 pixels per unit, 250
    // pixels make 2.5 units.
    EXPECT_EQ(first.Rect(), (Engine::RectInt{0, 0, 250, 250}));
    EXPECT_EQ(first.Pivot(), (Engine::Vec2{0.0f, 0.0f}));
    EXPECT_EQ(first.PixelsPerUnit(), 100.0f);
}

TEST_F(SnapshotTest, TheFillStopsAtThePackWhateverTheSavedLevelSays) {
    for (int n = 1; n <= 4; ++n) WriteSnapshot(n, static_cast<uint8_t>(100 + n));
    // A forged level: walking up to it would read the store and the disk two billion times.
    GameData::SetLevel(INT32_MAX);
    Engine::World world;
    Library* library = Library::Instance();
    library->Fill(3);
    EXPECT_EQ(library->sList.size(), 3u);
    EXPECT_EQ(RedOf(library->S(3)), 103);
    EXPECT_FALSE(library->S(4)) << "level 4 is past the pack";
    EXPECT_EQ(GameData::Level(), INT32_MAX) << "the stored value is left as it is";
    GameData::SetLevel(-7);
    // A second Fill replaces the list of three rather than adding to it, and a level below 1 gives
    // an empty one.
    library->Fill(3);
    EXPECT_TRUE(library->sList.empty());
}

TEST_F(SnapshotTest, AFreshPlayerHasAnEmptyLibraryAndALaterLevelLeavesGaps) {
    WriteSnapshot(1, 100);
    Engine::World world;
    Library* library = Library::Instance();
    library->Fill(kPack);
    // The file of level 1 exists, yet the list is empty: the saved level decides what is loaded,
    // not the files found.
    EXPECT_TRUE(library->sList.empty());
    WriteSnapshot(12, 120);
    // Adding to an empty list has to make room up to index 11; the places before it stay empty
    // sprites.
    library->Add(12);
    EXPECT_EQ(RedOf(library->S(12)), 120);
    for (int n = 1; n < 12; ++n) EXPECT_FALSE(library->S(n)) << n;
    // Replacing one entry moves no other.
    WriteSnapshot(12, 121);
    library->Add(1);
    library->Add(12);
    EXPECT_EQ(RedOf(library->S(1)), 100);
    EXPECT_EQ(RedOf(library->S(12)), 121);
}

TEST_F(SnapshotTest, OnlyABoundedNumberOfPicturesStayDecodedYetEveryLevelShowsItsOwn) {
    // Eight more than the library may keep decoded, so some pictures must be dropped and read
    // again.
    const int finished = static_cast<int>(Library::kDecoded) + 8;
    for (int n = 1; n <= finished; ++n) WriteSnapshot(n, static_cast<uint8_t>(100 + n));
    GameData::SetLevel(finished + 1);
    Engine::World world;
    Library* library = Library::Instance();
    library->Fill(kPack);
    EXPECT_EQ(library->sList.size(), static_cast<size_t>(finished));
    EXPECT_LE(library->DecodedCount(), Library::kDecoded);
    const Engine::Sprite held = library->S(1);
    // Goes from the last level to the first twice, so the second round asks for pictures the first
    // one had to let go.
    for (int round = 0; round < 2; ++round)
        for (int n = finished; n >= 1; --n) {
            EXPECT_EQ(RedOf(library->S(n)), 100 + n) << n;
            EXPECT_LE(library->DecodedCount(), Library::kDecoded);
        }
    // A picture handed out stays whole after the library lets its copy go.
    EXPECT_EQ(RedOf(held), 101);
    EXPECT_EQ(library->S(1).Rect(), (Engine::RectInt{0, 0, 250, 250}));

    // A file damaged after the start-up fill is said when it is next shown.
    std::ofstream(dataDir / ("level_" + std::to_string(finished) + ".png")) << "not a png";
    // This level came first in the round and kDecoded + 7 others followed it, so its decoded copy
    // is gone and the damaged file is read.
    EXPECT_FALSE(library->S(finished));
    EXPECT_EQ(ErrorsContaining("level_" + std::to_string(finished) + ".png"), 1u);
}

TEST_F(SnapshotTest, TakingASnapshotWritesTheCameraViewUnderTheLevelNumber) {
    Engine::World world;
    Engine::Camera& cam = RedSquareCamera(world);
    GameUtils::TakeScreenshot(cam, 12, true);
    const std::filesystem::path file = dataDir / "level_12.png";
    ASSERT_TRUE(std::filesystem::exists(file));
    const Engine::Image image = Engine::ReadPngFile(file.string());
    ASSERT_EQ(image.width, 250);
    ASSERT_EQ(image.height, 250);
    const uint8_t* centre = image.At(125, 125);
    EXPECT_EQ((std::array<int, 4>{centre[0], centre[1], centre[2], centre[3]}),
              (std::array<int, 4>{255, 0, 0, 255}));
    const uint8_t* corner = image.At(2, 2);
    EXPECT_EQ((std::array<int, 4>{corner[0], corner[1], corner[2], corner[3]}),
              (std::array<int, 4>{255, 255, 255, 255}));
    // No Fill was called here, so the entry can only come from the screenshot call itself; 255 is
    // the red of the square.
    EXPECT_EQ(RedOf(Library::Instance()->S(12)), 255);
}

TEST_F(SnapshotTest, ASnapshotThatCannotBeWrittenLeavesTheLibraryAsItWas) {
    WriteSnapshot(1, 100);
    GameData::SetLevel(2);
    Engine::World world;
    Library* library = Library::Instance();
    library->Fill(kPack);
    ASSERT_EQ(RedOf(library->S(1)), 100);
    Engine::Camera& cam = RedSquareCamera(world);
    // Changed only after the fill, so level 1 is loaded from the real folder and the write then
    // fails because the new one does not exist.
    Platform::App().dataDir = (dataDir / "missing" / "folder").string();
    GameUtils::TakeScreenshot(cam, 1, true);
    EXPECT_EQ(Errors().size(), 1u);
    EXPECT_EQ(ErrorsContaining("level_1.png"), 1u);
    // The camera would have given 255, so 100 shows that the earlier picture is still the one in
    // place.
    EXPECT_EQ(RedOf(library->S(1)), 100);
    EXPECT_EQ(library->sList.size(), 1u);
}

TEST_F(SnapshotTest, TheNetworkCheckFollowsTheOfflineSwitch) {
    Platform::App().offline = true;
    EXPECT_FALSE(GameUtils::IsConnectionNetwork());
    EXPECT_FALSE(GameUtils::IsConnectionNetwork());
    // Two calls give two messages: the check reports every time, not just at the first failure.
    EXPECT_EQ(InfosContaining("Error. Check internet connection!"), 2u);
}

}  // namespace
