#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "backends/sdl/Backend.h"
#include "platform/render/Camera.h"
#include "platform/render/Png.h"

namespace {

namespace fs = std::filesystem;

class RunTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        // ctest runs the cases in parallel: each gets a folder of its own.
        dir_ = fs::path(INKDOTS_OUTPUT_DIR) / "backend-run" /
               ::testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        auto& camera = world_.CreateObject("Main Camera").Add<Engine::Camera>();
        camera.backgroundColor = {1.0f, 0.5f, 0.0f, 1.0f};
    }

    // Stops the run from inside a frame, as a quit button would.
    struct QuitAt : Engine::Component {
        int frame = 0;
        void Update() override {
            if (GetWorld().GetTime().frameCount == frame) GetWorld().Quit();
        }
    };

    Engine::World world_;
    fs::path dir_;
};

TEST_F(RunTest, HeadlessFramesEndWithAScreenshotOfTheScreen) {
    Backend::RunOptions options;
    options.headless = true;
    options.frames = 3;
    options.screenshot = (dir_ / "last.png").string();
    ASSERT_EQ(Backend::Run(world_, options), 0);
    EXPECT_EQ(world_.GetTime().frameCount, 3);
    EXPECT_NEAR(world_.GetTime().unscaledTime, 3.0 / 60.0, 1e-6);

    const Engine::Image shot = Engine::ReadPngFile(options.screenshot);
    EXPECT_EQ(shot.width, options.headlessWidth);
    EXPECT_EQ(shot.height, options.headlessHeight);
    const uint8_t* p = shot.At(shot.width / 2, shot.height / 2);
    EXPECT_EQ(p[0], 255);
    EXPECT_NEAR(p[1], 128, 1);
    EXPECT_EQ(p[2], 0);
}

TEST_F(RunTest, PeriodicScreenshotsGoIntoTheFolder) {
    Backend::RunOptions options;
    options.headless = true;
    options.frames = 30;  // half a second at 60 frames a second
    options.screenshotDir = (dir_ / "shots").string();
    options.screenshotEvery = 0.2f;
    options.headlessWidth = 90;
    options.headlessHeight = 160;
    ASSERT_EQ(Backend::Run(world_, options), 0);
    // At 1/60 s, 0.2 s and 0.4 s.
    EXPECT_TRUE(fs::exists(dir_ / "shots" / "shot_0001.png"));
    EXPECT_TRUE(fs::exists(dir_ / "shots" / "shot_0003.png"));
    EXPECT_FALSE(fs::exists(dir_ / "shots" / "shot_0004.png"));
    EXPECT_EQ(Engine::ReadPngFile((dir_ / "shots" / "shot_0002.png").string()).width, 90);
}

TEST_F(RunTest, AQuitRequestEndsTheRun) {
    world_.CreateObject("quitter").Add<QuitAt>().frame = 4;
    Backend::RunOptions options;
    options.headless = true;
    options.frames = -1;  // until the world quits
    ASSERT_EQ(Backend::Run(world_, options), 0);
    EXPECT_EQ(world_.GetTime().frameCount, 4);
}

TEST_F(RunTest, AScreenshotThatCannotBeWrittenFailsTheRun) {
    fs::create_directories(dir_ / "taken.png");  // a folder where the file should go
    Backend::RunOptions options;
    options.headless = true;
    options.frames = 1;
    options.screenshot = (dir_ / "taken.png").string();
    EXPECT_EQ(Backend::Run(world_, options), 1);
}

}  // namespace
