// The self-playing demo of `make play` without a display: it must really finish levels
// through the same input a player gives.
#include "app/DemoPlayer.h"
#include "tests/support/GameSceneKit.h"

namespace {

using namespace PlayKit;

class DemoPlayerTest : public SceneTest {};

TEST_F(DemoPlayerTest, PlaysTheFirstLevelsToTheirEndAndGoesOn) {
    Screens s(nullptr, {}, true);
    auto& demo = s.world.CreateObject("DemoPlayer");
    demo.DontDestroyOnLoad();
    demo.Add<App::DemoPlayer>();
    for (int i = 0; i < 60 * 60 && Data::GameData::Level() < 3; ++i) s.Frame();
    EXPECT_GE(Data::GameData::Level(), 3) << "two levels finished within a minute of play";
    EXPECT_TRUE(s.HasEvent("LEVEL_WIN_0001"));
    EXPECT_TRUE(s.HasEvent("LEVEL_WIN_0002"));
    s.Seconds(3.0f);  // the completion panel, then "next"
    EXPECT_TRUE(s.Game().InPlay());
    EXPECT_EQ(s.Game().CurrentLevel(), 3);
}

TEST_F(DemoPlayerTest, FromTheHomeScreenItGoesToPlay) {
    Screens s(PlayKit::Catalogue(3));
    s.world.LoadScene(App::kHomeScene);
    s.Frames(2);
    auto& demo = s.world.CreateObject("DemoPlayer");
    demo.DontDestroyOnLoad();
    demo.Add<App::DemoPlayer>();
    s.Seconds(0.5f);
    EXPECT_EQ(s.world.ActiveScene(), App::kHomeScene) << "the home screen is seen first";
    s.Seconds(1.0f);
    EXPECT_EQ(s.world.ActiveScene(), App::kGameScene);
}

}  // namespace
