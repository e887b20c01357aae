#include "backends/sdl/GpuPresenter.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <thread>

#include "backends/sdl/Backend.h"
#include "frame/data/GameData.h"
#include "frame/data/PlayOptions.h"
#include "platform/render/Camera.h"
#include "platform/render/Png.h"
#include "platform/render/RenderSystem.h"
#include "tests/support/GameSceneKit.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace {

namespace fs = std::filesystem;

// X, D-Bus and Mesa keep allocations for the life of the process (some in libraries unloaded
// by then, so no suppression can name them): what they allocate is not counted as leaked.
#if defined(__SANITIZE_ADDRESS__)
using SystemAllocations = __lsan::ScopedDisabler;
#else
struct SystemAllocations {
    SystemAllocations() {}
};
#endif

// The display the test draws on: the session's own, else an Xvfb of the test's own (Mesa's
// software GL stands in for a GPU there). Empty reason: ready.
class TestDisplay {
public:
    TestDisplay() {
        if (const char* d = std::getenv("DISPLAY"); d && *d) return;
        if (access("/usr/bin/Xvfb", X_OK) != 0) {
            reason_ = "no display and no Xvfb (/usr/bin/Xvfb)";
            return;
        }
        int n = 400 + static_cast<int>(getpid() % 500);
        while (fs::exists("/tmp/.X" + std::to_string(n) + "-lock")) ++n;
        const std::string name = ":" + std::to_string(n);
        pid_ = fork();
        if (pid_ == 0) {
            const int null = open("/dev/null", O_WRONLY);
            dup2(null, 1);
            dup2(null, 2);
            execl("/usr/bin/Xvfb", "Xvfb", name.c_str(), "-screen", "0", "1280x1024x24",
                  "-nolisten", "tcp", static_cast<char*>(nullptr));
            _exit(127);
        }
        const std::string socket = "/tmp/.X11-unix/X" + std::to_string(n);
        for (int i = 0; i < 100 && !fs::exists(socket); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        if (pid_ < 0 || !fs::exists(socket)) {
            reason_ = "Xvfb did not start on " + name;
            return;
        }
        setenv("DISPLAY", name.c_str(), 1);
        started_ = true;
    }
    ~TestDisplay() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
        if (started_) unsetenv("DISPLAY");
    }
    const std::string& Reason() const { return reason_; }

private:
    pid_t pid_ = -1;
    bool started_ = false;
    std::string reason_;
};

// How far two frames of the same size differ, per channel of straight RGB.
struct Difference {
    double mean = 0;  // over every channel of every pixel, 0..255
    double far = 0;   // share of pixels with a channel off by more than kFar
    int largest = 0;
    static constexpr int kFar = 48;
};

Difference Compare(const Engine::Image& a, const Engine::Image& b) {
    Difference d;
    long long sum = 0, far = 0;
    const size_t pixels = a.pixels.size() / 4;
    for (size_t i = 0; i < pixels; ++i) {
        int worst = 0;
        for (int c = 0; c < 3; ++c) {
            const int v = std::abs(a.pixels[i * 4 + c] - b.pixels[i * 4 + c]);
            sum += v;
            worst = std::max(worst, v);
        }
        far += worst > Difference::kFar ? 1 : 0;
        d.largest = std::max(d.largest, worst);
    }
    d.mean = static_cast<double>(sum) / static_cast<double>(pixels * 3);
    d.far = static_cast<double>(far) / static_cast<double>(pixels);
    return d;
}

// Draws `list` on the GPU in a child process and writes its frame to `png`, so the GL
// driver's own threads, caches and D-Bus connection never enter the test's process. Exit
// code 0: drawn; 77: no accelerated renderer, the reason in `png`.why.
int DrawInChild(const Engine::DrawList& list, const std::string& png) {
    const pid_t pid = fork();
    if (pid == 0) {
        int code = 77;
        std::string why;
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            why = SDL_GetError();
        } else {
            SDL_Window* window = SDL_CreateWindow("renderers", 0, 0, 64, 64, SDL_WINDOW_HIDDEN);
            SDL_Renderer* renderer =
                window ? SDL_CreateRenderer(window, -1,
                                            SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE)
                       : nullptr;
            if (!renderer) why = SDL_GetError();
            std::unique_ptr<Backend::GpuPresenter> gpu =
                renderer ? Backend::GpuPresenter::Make(renderer, why) : nullptr;
            if (gpu) {
                gpu->Draw(list);
                try {
                    Engine::WritePngFile(png, gpu->ReadBack());
                    code = 0;
                } catch (const std::exception& e) {
                    why = e.what();
                    code = 1;
                }
            }
        }
        if (code != 0) std::ofstream(png + ".why") << why;
        _exit(code);  // the parent's exit handlers are not the child's
    }
    int status = 0;
    if (pid < 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return 1;
    return WEXITSTATUS(status);
}

class GpuPresenterTest : public PlayKit::SceneTest {
protected:
    void SetUp() override {
        if (!display_.Reason().empty())
            GTEST_SKIP() << "no display for the GPU: " << display_.Reason();
    }

    // The frame in hand drawn both ways, saved side by side for people to look at; false when
    // no GPU renderer could be had (`why` says why).
    std::optional<Difference> BothWays(PlayKit::Screens& screens, const std::string& name,
                                       std::string& why) {
        auto& render = screens.world.GetSystem<Engine::RenderSystem>();
        render.SetRecordMain(false);
        render.Render();
        const Engine::Image software = render.MainCanvas().ReadBack();
        render.SetRecordMain(true);
        // Twice, as in a window: art held at one size gets its copy on its second frame.
        render.Render();
        render.Render();
        const fs::path dir = fs::path(INKDOTS_OUTPUT_DIR) / "renderers";
        fs::create_directories(dir);
        const std::string gpuFile = (dir / (name + "-gpu.png")).string();
        fs::remove(gpuFile);
        const int code = DrawInChild(render.MainList(), gpuFile);
        lastList_ = render.MainList();
        render.SetRecordMain(false);
        Engine::WritePngFile((dir / (name + "-software.png")).string(), software);
        if (code != 0) {
            std::ifstream in(gpuFile + ".why");
            std::getline(in, why);
            if (code == 77) return std::nullopt;
            ADD_FAILURE() << "the GPU frame was not drawn: " << why;
            return Difference{255, 1, 255};
        }
        const Engine::Image gpu = Engine::ReadPngFile(gpuFile);
        EXPECT_EQ(gpu.width, software.width);
        EXPECT_EQ(gpu.height, software.height);
        if (gpu.width != software.width || gpu.height != software.height)
            return Difference{255, 1, 255};
        return Compare(software, gpu);
    }

    TestDisplay display_;
    Engine::DrawList lastList_;
};

void ExpectClose(const Difference& d, const std::string& scene) {
    SCOPED_TRACE(scene);
    EXPECT_LT(d.mean, 0.25) << "largest " << d.largest << ", far " << d.far;
    EXPECT_LT(d.far, 0.0005) << "mean " << d.mean << ", largest " << d.largest;
}

TEST_F(GpuPresenterTest, GameScreensLookTheSameOnTheGpuAsInSoftware) {
    PlayKit::Screens screens(nullptr, {}, false, true);
    screens.Press(PlayKit::Screens::kPicture);
    screens.Frames(45);
    std::string why;
    const std::optional<Difference> first = BothWays(screens, "mid-trace", why);
    if (!first) GTEST_SKIP() << "no accelerated renderer on this display: " << why;
    ExpectClose(*first, "the game screen mid-trace");
    EXPECT_GT(lastList_.items.size(), 20u);
    screens.Release(PlayKit::Screens::kPicture);

    screens.PlayToCompletion();
    screens.Frames(20);
    ExpectClose(BothWays(screens, "finished", why).value(), "a finished picture");
    EXPECT_FALSE(lastList_.masks.empty()) << "the painted regions draw through their masks";

    screens.WaitForPanel();
    ExpectClose(BothWays(screens, "panel", why).value(), "the completion panel");
    EXPECT_TRUE(screens.Win().GetObject().ActiveInHierarchy());
}

// A level played through, one frame at a time: tracing, painting each layer, the win with
// the clean picture fading in, and the completion panel opening with its coins flying in.
// `frame(compare)` runs after every step; compare says whether to check that frame (every one while
// tracing starts, then a sample); false stops the play.
void PlayThrough(PlayKit::Screens& screens, const std::function<bool(bool)>& frame) {
    Engine::Input& input = screens.world.GetInput();
    const Engine::Vec2 at = screens.Pointer(PlayKit::Screens::kPicture);
    int n = 0;
    auto step = [&](bool compare) {
        screens.Frame();
        return frame(compare || ++n % 15 == 0);
    };
    input.PushPointerDown(at);
    for (int i = 0; i < 45; ++i)
        if (!step(true)) return;
    for (int limit = 0; !screens.Game().win && limit < 6000; ++limit) {
        if (screens.Ui().colorPicker->ActiveSelf() && input.GetPointerHeld()) {
            input.PushPointerUp(at);
            if (!step(true)) return;
            // Each region its own offer in turn: with the colour-blind aid, each its pattern.
            const size_t offer = screens.Game().PaintedRegions() % screens.Ui().colorItems.size();
            const Engine::Vec3 p = screens.Ui().colorItems[offer]->GetObject().WorldPosition();
            input.PushPointerDown(screens.Pointer({p.x, p.y}));
            if (!step(true)) return;
            input.PushPointerUp(screens.Pointer({p.x, p.y}));
            if (!step(true)) return;
            input.PushPointerDown(at);
        }
        if (!step(false)) return;
    }
    input.PushPointerUp(at);
    // On until the level's coins have flown in, the clean picture fading in on the way.
    const int panel = static_cast<int>((Controller::GameController::kWinDelay + 1.8f) * 60.0f);
    // Sampled sparsely: each compared frame asks for the tween's sizes twice (in part and
    // whole), and art asked for twice at one size gets a kept copy, which a window's frames
    // (asked once) never make.
    for (int i = 0; i < panel; ++i)
        if (!step(false)) return;
    step(true);
}

// Frames drawn in part (only where something changed, over the frame before) against the
// same frames drawn whole: `drawPart` shows the frame just rendered in part, `readPart` reads
// what it shows, `wholeFrame` shows the frame just rendered whole and reads it.
class PartAgainstWhole {
public:
    PartAgainstWhole(Engine::RenderSystem& system, std::function<void()> draw,
                     std::function<Engine::Image()> read, std::function<Engine::Image()> full)
        : render(system),
          drawPart(std::move(draw)),
          readPart(std::move(read)),
          wholeFrame(std::move(full)) {}

    Engine::RenderSystem& render;
    std::function<void()> drawPart;
    std::function<Engine::Image()> readPart, wholeFrame;
    int drawn = 0, inPart = 0, compared = 0, mended = 0;
    std::string differs;

    Engine::Image Whole() {
        render.SetSkipUnchanged(false);
        render.Render();
        render.SetSkipUnchanged(true);
        return wholeFrame();
    }

    // False at the first difference, with both frames saved for people to look at.
    bool Frame(bool compare) {
        render.Render();
        if (render.FrameDrawn()) {
            ++drawn;
            const Engine::RectInt area = render.ChangedArea();
            const Engine::Canvas& canvas = render.MainCanvas();
            inPart += area.w * area.h < canvas.Width() * canvas.Height();
            drawPart();
        }
        if (!compare) return true;
        ++compared;
        Engine::Image part = readPart();
        Engine::Image whole = Whole();
        if (part.pixels == whole.pixels) return true;
        // Screen art seen for the first time is drawn scaled by the presenter, and from its
        // kept copy from its second draw on, which here is the whole frame's: the next frame
        // must redraw it from the copy, and then be the same.
        render.Render();
        if (render.FrameDrawn()) {
            drawPart();
            part = readPart();
            whole = Whole();
            ++mended;
            if (part.pixels == whole.pixels) return true;
        }
        const Engine::RectInt a = render.ChangedArea();
        differs = "compared frame " + std::to_string(compared) + " (drawn frame " +
                  std::to_string(drawn) + "), changed area " + std::to_string(a.x) + "," +
                  std::to_string(a.y) + " " + std::to_string(a.w) + "x" + std::to_string(a.h) +
                  (render.FrameDrawn() ? "" : ", not drawn");
        const fs::path dir = fs::path(INKDOTS_OUTPUT_DIR) / "renderers";
        fs::create_directories(dir);
        Engine::WritePngFile((dir / "in-part.png").string(), part);
        Engine::WritePngFile((dir / "whole.png").string(), whole);
        return false;
    }
};

// Both paths draw only what changed; the game screens stay as they would drawn whole.
void DrawOnlyChanges(Engine::RenderSystem& render) {
    render.SetDrawOnDemand(true);  // each frame drawn by the test
    render.SetSkipUnchanged(true);
    render.SetDrawChangesOnly(true);
}

void SoftwarePartAgainstWhole() {
    PlayKit::Screens screens(nullptr, {}, false, true);
    auto& render = screens.world.GetSystem<Engine::RenderSystem>();
    DrawOnlyChanges(render);
    PartAgainstWhole check{render, [] {}, [&] { return render.MainCanvas().ReadBack(); },
                           [&] { return render.MainCanvas().ReadBack(); }};
    PlayThrough(screens, [&](bool compare) { return check.Frame(compare); });
    EXPECT_EQ(check.differs, "");
    EXPECT_TRUE(screens.Game().win);
    EXPECT_GT(check.compared, 50);
    EXPECT_EQ(check.mended, 0) << "software copies are the same at every draw";
    EXPECT_GT(check.inPart, check.drawn / 2) << "most frames drawn in part";
}

TEST(ChangedAreaTest, FramesDrawnInPartInSoftwareEqualFullFrames) {
    SoftwarePartAgainstWhole();
}

// Three regions painted with the three offers, each dot taking its pattern as it is painted.
void WithPatterns() {
    Data::PlayOptions::SetColorBlindAid(true);
    Data::GameData::SetLevel(8);
}

TEST(ChangedAreaTest, FramesDrawnInPartWithColourBlindPatternsEqualFullFrames) {
    TestSupport::AppSandbox sandbox("renderers", /*shippedContent=*/true);
    WithPatterns();
    SoftwarePartAgainstWhole();
}

void GpuPartAgainstWhole() {
    PlayKit::Screens screens(nullptr, {}, false, true);
    auto& render = screens.world.GetSystem<Engine::RenderSystem>();
    render.SetThreadCount(1);  // no worker threads: the child process has none of them
    DrawOnlyChanges(render);
    render.SetRecordMain(true);
    const fs::path dir = fs::path(INKDOTS_OUTPUT_DIR) / "renderers";
    fs::create_directories(dir);
    const std::string said = (dir / "in-part.txt").string();
    fs::remove(said);
    // In a child, as DrawInChild: the GL driver stays out of the test's process.
    const pid_t pid = fork();
    if (pid == 0) {
        int code = 77;
        std::string why;
        SDL_Window* window = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0
                                 ? SDL_CreateWindow("parts", 0, 0, 64, 64, SDL_WINDOW_HIDDEN)
                                 : nullptr;
        SDL_Renderer* renderer =
            window ? SDL_CreateRenderer(window, -1,
                                        SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE)
                   : nullptr;
        std::unique_ptr<Backend::GpuPresenter> part, whole;
        if (renderer) part = Backend::GpuPresenter::Make(renderer, why);
        if (part) whole = Backend::GpuPresenter::Make(renderer, why);
        if (!renderer) why = SDL_GetError();
        if (whole) {
            PartAgainstWhole check{render, [&] { part->Draw(render.MainList()); },
                                   [&] { return part->ReadBack(); },
                                   [&] {
                                       whole->Draw(render.MainList());
                                       return whole->ReadBack();
                                   }};
            PlayThrough(screens, [&](bool compare) { return check.Frame(compare); });
            why = check.differs + "\n" + std::to_string(check.compared) + " " +
                  std::to_string(check.drawn) + " " + std::to_string(check.inPart) + " " +
                  std::to_string(check.mended) + " " + (screens.Game().win ? "won" : "unfinished");
            code = check.differs.empty() ? 0 : 1;
        }
        std::ofstream(said) << why;
        _exit(code);
    }
    int status = 0;
    ASSERT_GT(pid, 0);
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status));
    std::ifstream in(said);
    std::string differs, counts;
    std::getline(in, differs);
    std::getline(in, counts);
    if (WEXITSTATUS(status) == 77) GTEST_SKIP() << "no accelerated renderer: " << differs;
    EXPECT_EQ(WEXITSTATUS(status), 0) << differs;
    int compared = 0, drawn = 0, inPart = 0, mended = 0;
    std::string won;
    std::istringstream(counts) >> compared >> drawn >> inPart >> mended >> won;
    EXPECT_LT(mended, compared / 4) << "frames mended by the next one: few";
    EXPECT_EQ(won, "won");
    EXPECT_GT(compared, 50);
    EXPECT_GT(inPart, drawn / 2) << "most frames drawn in part";
}

TEST_F(GpuPresenterTest, FramesDrawnInPartOnTheGpuEqualFullFrames) {
    GpuPartAgainstWhole();
}

TEST_F(GpuPresenterTest, FramesDrawnInPartOnTheGpuWithColourBlindPatternsEqualFullFrames) {
    WithPatterns();
    GpuPartAgainstWhole();
}

TEST_F(GpuPresenterTest, PatternedRegionsLookTheSameOnTheGpuAsInSoftware) {
    WithPatterns();
    PlayKit::Screens screens(nullptr, {}, false, true);
    ASSERT_TRUE(screens.TraceCurrent());
    for (size_t offer = 0; offer < 2; ++offer) {
        screens.Tap(screens.Ui().colorItems[offer]);
        ASSERT_TRUE(screens.TraceCurrent());
    }
    screens.Tap(screens.Ui().colorItems[2]);
    screens.Press(PlayKit::Screens::kPicture);
    const size_t dots = screens.Game().DotsLeft();
    while (screens.Game().DotsLeft() > dots / 2) screens.Frame();
    ASSERT_FALSE(screens.Game().win) << "the last region is still being painted";
    std::string why;
    const std::optional<Difference> d = BothWays(screens, "patterns", why);
    if (!d) GTEST_SKIP() << "no accelerated renderer on this display: " << why;
    ExpectClose(*d, "three regions with their patterns");
    EXPECT_FALSE(lastList_.masks.empty());
}

// Where the display gives no accelerated renderer, a window asked to draw on the GPU says so
// once and draws its frames in software.
TEST(GpuFallbackTest, AWindowWithoutAGpuRendererSaysSoOnceAndDrawsInSoftware) {
    TestDisplay display;
    if (!display.Reason().empty()) GTEST_SKIP() << "no display: " << display.Reason();
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    std::vector<std::string> lines;
    auto old = Engine::Log::SetSink([&](Engine::LogLevel level, std::string_view line) {
        if (level != Engine::LogLevel::Info) lines.emplace_back(line);
    });
    const fs::path dir = fs::path(INKDOTS_OUTPUT_DIR) / "gpu-fallback";
    fs::remove_all(dir);
    Engine::World world;
    world.CreateObject("Main Camera").Add<Engine::Camera>().backgroundColor = {1.0f, 0.5f, 0.0f,
                                                                               1.0f};
    Backend::RunOptions options;
    options.frames = 3;
    options.screenshot = (dir / "shot.png").string();
    options.renderer = Backend::Renderer::Gpu;
    int code = 0;
    {
        // The whole run: it opens and closes the window.
        const SystemAllocations system;
        code = Backend::Run(world, options);
    }
    Engine::Log::SetSink(old);
    SDL_ResetHint(SDL_HINT_RENDER_DRIVER);
    if (!fs::exists(options.screenshot)) GTEST_SKIP() << "no window opened on this display";
    EXPECT_EQ(code, 0);
    size_t said = 0;
    for (const std::string& line : lines)
        said += line.find("no GPU presentation") != std::string::npos;
    EXPECT_EQ(said, 1u);
    const Engine::Image shot = Engine::ReadPngFile(options.screenshot);
    const uint8_t* p = shot.At(shot.width / 2, shot.height / 2);
    EXPECT_EQ(p[0], 255);
    EXPECT_NEAR(p[1], 128, 1);
    EXPECT_EQ(p[2], 0);
}

}  // namespace
