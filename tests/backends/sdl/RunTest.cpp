#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "backends/sdl/Backend.h"
#include "platform/render/Camera.h"
#include "platform/render/Png.h"
#include "platform/render/SpriteRenderer.h"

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

// Shows a square on the camera's clear from frame `frame` on.
struct SquareFrom : Engine::Component {
    int frame = 0;
    void Update() override {
        if (GetWorld().GetTime().frameCount != frame) return;
        Engine::Object& square = GetWorld().CreateObject("square");
        square.Add<Engine::SpriteRenderer>().sprite = Engine::DotSprite();
    }
};

TEST_F(RunTest, PeriodicScreenshotsGoIntoTheFolderFromTheFirstFrameThatShowsSomething) {
    // Until frame 6 the screen is the camera's flat clear, as while a first scene loads.
    world_.CreateObject("shower").Add<SquareFrom>().frame = 6;
    Backend::RunOptions options;
    options.headless = true;
    options.frames = 28;  // under half a second at 60 frames a second
    options.screenshotDir = (dir_ / "shots").string();
    options.screenshotEvery = 0.2f;
    options.headlessWidth = 90;
    options.headlessHeight = 160;
    ASSERT_EQ(Backend::Run(world_, options), 0);
    // At 6/60 s, then 0.2 s and 0.4 s later.
    EXPECT_TRUE(fs::exists(dir_ / "shots" / "shot_0001.png"));
    EXPECT_TRUE(fs::exists(dir_ / "shots" / "shot_0002.png"));
    EXPECT_FALSE(fs::exists(dir_ / "shots" / "shot_0003.png"));
    const Engine::Image first = Engine::ReadPngFile((dir_ / "shots" / "shot_0001.png").string());
    EXPECT_EQ(first.width, 90);
    const uint8_t* centre = first.At(45, 80);
    EXPECT_NE(centre[2], 0) << "the first shot is the clear, not the square";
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
