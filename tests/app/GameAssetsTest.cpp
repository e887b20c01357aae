// What the game scene reads from the content folder, and how it copes when that is broken.
#include <fstream>

#include "tests/support/GameSceneKit.h"

namespace {

using namespace PlayKit;

// Puts broken files into a content folder of its own below the test's data folder and looks
// through the captured warnings.
class GameAssetsTest : public SceneTest {
protected:
    // Creates the parent folders as needed; the stream closes at the end of the statement, so the
    // file is complete when the loader reads it.
    void Write(const std::string& relative, const std::string& text) {
        const auto path = dataDir / "content" / relative;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path) << text;
    }
    // Looks for a part of a message, so a test can name just the file and leave the wording free.
    bool Warned(const std::string& text) const {
        for (const auto& w : Warnings())
            if (w.find(text) != std::string::npos) return true;
        return false;
    }
};

TEST_F(GameAssetsTest, TheShippedPackIsPlayableInFullWithEveryPen) {
    auto assets = App::LoadGameAssets(INKDOTS_CONTENT_DIR);
    ASSERT_TRUE(assets->catalogue);
    EXPECT_GT(assets->totalLevel, 0);
    EXPECT_EQ(static_cast<int>(assets->catalogue->lvDataList.size()), assets->totalLevel);
    ASSERT_GE(assets->pens.size(), 8u);
    for (size_t i = 0; i < assets->pens.size(); ++i) {
        // Ids must run 0, 1, 2 in list order, so that a pen's id is also its index.
        EXPECT_EQ(assets->pens[i].id, static_cast<int>(i));
        // Sprites count y from the bottom; every pen draws with its lower-left corner.
        EXPECT_LT(assets->pens[i].tip.x, 0.5f);
        EXPECT_LT(assets->pens[i].tip.y, 0.5f);
    }
    const auto warnings = Warnings();
    // The message is built only when the check fails, so front() is never called on an empty list.
    EXPECT_TRUE(warnings.empty()) << warnings.front();
}

TEST_F(GameAssetsTest, BrokenContentLeavesNothingToPlayAndSaysWhere) {
    // Two kinds of fault: the catalogue is cut off in the middle, while the pen list is valid JSON
    // whose entry has nothing but an id.
    Write("levels/catalogue.json", "{\"format\": 1, \"levels\": [");
    Write("pens/pens.json", "[{\"id\": 0}]");
    auto assets = App::LoadGameAssets((dataDir / "content").string());
    EXPECT_EQ(assets->totalLevel, 0);
    // The catalogue must exist even when nothing could be read; it is empty, not null.
    ASSERT_TRUE(assets->catalogue);
    EXPECT_TRUE(assets->catalogue->lvDataList.empty());
    EXPECT_TRUE(assets->pens.empty());
    EXPECT_TRUE(Warned("catalogue.json"));
    EXPECT_TRUE(Warned("pens.json"));

    // The scene still builds: the coming-soon panel, no level, no input read.
    Screens s(std::make_shared<Data::LevelData>());
    EXPECT_TRUE(s.Ui().panelComingSoon->ActiveSelf());
    EXPECT_FALSE(s.Game().InPlay());
    // A full press and release on the picture must not bring a level into play.
    s.Press(Screens::kPicture);
    s.Frames(3);
    s.Release(Screens::kPicture);
    EXPECT_FALSE(s.Game().InPlay());
}

TEST_F(GameAssetsTest, TheQuickLevelSwitchComesFromTheCommandLine) {
    EXPECT_TRUE(App::ParseArgs({"--scene", "Game", "--quick-level"}).options.quickLevel);
    EXPECT_FALSE(App::ParseArgs({"--scene", "Game"}).options.quickLevel);
}

}  // namespace
