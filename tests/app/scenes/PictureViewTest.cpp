// The finished-picture view over the game screen of level 9, played by scripted input, with
// screenshots for people to look at.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "app/scenes/PictureView.h"
#include "app/scenes/SceneKit.h"
#include "platform/render/Png.h"
#include "platform/render/WebpAnimation.h"
#include "play/picture/PictureTap.h"
#include "tests/support/GameSceneKit.h"

namespace {

using PlayKit::Screens;

// Points INKDOTS_PICTURES_DIR at a folder under the test's data directory, so that saved pictures
// land there and the tests can find them.
class PictureViewTest : public PlayKit::SceneTest {
protected:
    PictureViewTest() {
        pictures = dataDir / "Pictures";
        ::setenv("INKDOTS_PICTURES_DIR", pictures.c_str(), 1);
    }
    // The environment belongs to the whole process, so the variable is removed before another test
    // can see it.
    ~PictureViewTest() override { ::unsetenv("INKDOTS_PICTURES_DIR"); }
    std::filesystem::path pictures;
};

TEST_F(PictureViewTest, AFinishedPictureLargeSavedReplayedAndClosedWithoutTouchingProgress) {
    Data::GameData::SetLevel(9);
    Screens s(nullptr, {}, true, /*fullSize=*/true);
    ASSERT_TRUE(s.TraceCurrent());
    // Each pass picks a colour and traces one more part, until the game reports a win. A trace
    // that fails ends the test instead of looping for ever.
    while (!s.Game().win) {
        s.Tap(s.Ui().colorItems[2]);
        ASSERT_TRUE(s.TraceCurrent());
    }
    s.Seconds(2.5f);
    // Read after the win has settled, so that any difference at the end comes from the picture
    // view and not from finishing the level.
    const int level = Data::GameData::Level();
    const int coins = Data::GameData::Coin();

    UI_Panel::PanelPicture* view = nullptr;
    s.world.Build(
        [&] { view = &App::BuildPictureView(s.world, nullptr, s.assets->catalogue, 90); });
    // Show reports whether it opened: true for level 9 here, false for level 500 at the end.
    ASSERT_TRUE(view->Show(9));
    s.Frame();
    EXPECT_TRUE(view->GetObject().ActiveSelf());
    EXPECT_FALSE(view->nameText->Text().empty());
    s.Save("picture-view.png");

    s.Tap(view->replayButton);
    ASSERT_TRUE(view->Replaying());
    // Coarse steps: the replay follows the clock, not the frame count.
    s.Frames(30, 0.1f);
    // 30 steps of 0.1 s put the replay 3 seconds in, well short of its end.
    EXPECT_TRUE(view->Replaying());
    s.Save("picture-view-replay.png");
    // Another 6 seconds make 9 in all, past the replay's length of about eight.
    s.Frames(60, 0.1f);
    EXPECT_FALSE(view->Replaying()) << "about eight seconds";

    s.Tap(view->saveButton);
    // The file takes its name from the label on the view, which was checked above not to be empty.
    const auto png = pictures / "Inkdots" / (view->nameText->Text() + ".png");
    ASSERT_TRUE(std::filesystem::exists(png)) << view->note->Text();
    EXPECT_NE(view->note->Text().find("Inkdots/"), std::string::npos) << view->note->Text();
    const Engine::Image large = Engine::ReadPngFile(png.string());
    EXPECT_EQ(large.width, 2048);
    EXPECT_EQ(large.height, 2048);
    s.Tap(view->animationButton);
    const auto webp = pictures / "Inkdots" / (view->nameText->Text() + ".webp");
    ASSERT_TRUE(std::filesystem::exists(webp)) << view->note->Text();
    std::cout << "level 9: " << std::filesystem::file_size(png) << " bytes of PNG, "
              << std::filesystem::file_size(webp) << " bytes of animation\n";
    // The animation may take at most 2 MiB.
    EXPECT_LE(std::filesystem::file_size(webp), 2u * 1024 * 1024);
    s.Save("picture-view-saved.png");

    s.Tap(view->backButton);
    EXPECT_FALSE(view->GetObject().ActiveSelf());
    EXPECT_EQ(Data::GameData::Level(), level);
    EXPECT_EQ(Data::GameData::Coin(), coins);
    // The view is already closed, so a refused level must leave it hidden as well as return false.
    EXPECT_FALSE(view->Show(500)) << "a level outside the pack opens nothing";
    EXPECT_FALSE(view->GetObject().ActiveSelf());
}

TEST_F(PictureViewTest, ATapOnAFinishedThumbnailOpensItsPictureAndOthersDoNothing) {
    Data::GameData::SetLevel(3);  // levels 1 and 2 are finished
    Screens s(nullptr);
    UI_Panel::PanelPicture* view = nullptr;
    std::vector<Engine::Button*> thumbs;
    s.world.Build([&] {
        view = &App::BuildPictureView(s.world, nullptr, s.assets->catalogue, 90);
        // Level 2 sits at x = -150 and level 3 at x = 150, so thumbs[0] is the finished one and
        // thumbs[1] the one still to play.
        for (int n = 2; n <= 3; ++n) {
            Engine::Button& b = App::Kit::IconButton(
                s.world, "Thumb", nullptr, {-150.0f + 300.0f * static_cast<float>(n - 2), 0.0f},
                "picture_blue", 200.0f, 80);
            auto& tap = b.GetObject().Add<Item::PictureTap>();
            tap.button = b;
            tap.view = *view;
            // n is captured by value because the function is called on taps, long after the loop
            // variable is gone.
            tap.level = [n] { return n; };
            thumbs.push_back(&b);
        }
    });
    s.Frame();
    s.Tap(thumbs[1]->GetObject());  // level 3: still to play
    // The unfinished level is tapped first, while the view is still closed, so a wrong opening
    // cannot be hidden by a right one.
    EXPECT_FALSE(view->GetObject().ActiveSelf());
    s.Tap(thumbs[0]->GetObject());
    ASSERT_TRUE(view->GetObject().ActiveSelf());
    EXPECT_EQ(view->Level(), 2);
    EXPECT_EQ(Data::GameData::Level(), 3);
    // The back key closes the view before anything under it goes back.
    s.world.GetInput().PushKey(Engine::Key::Escape);
    // The pushed key takes effect when the next frame runs.
    s.Frame();
    EXPECT_FALSE(view->GetObject().ActiveSelf());
}

}  // namespace
