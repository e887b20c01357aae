// The game in a real X window (Xvfb), played with xdotool as a person would with a mouse:
// press play, hold over the picture, pick colours, until the first level is done. Checked
// from the window's own pixels (xwd) and from what the game saved. Skipped, with the reason,
// where Xvfb, xdotool or xwd is missing or no X server starts.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>

#include "app/Content.h"
#include "app/Scenes.h"
#include "app/autoplay/AutoPlayer.h"
#include "app/autoplay/Sight.h"
#include "app/scenes/GameScene.h"
#include "backends/sdl/SdlTextRenderer.h"
#include "engine/prefs/SqlitePreferenceStore.h"
#include "frame/data/GameData.h"
#include "frame/fade/SceneFade.h"
#include "platform/localisation.h"
#include "platform/names.h"
#include "platform/prefs.h"
#include "platform/render/Png.h"
#include "platform/render/RenderSystem.h"
#include "platform/text.h"
#include "platform/widgets/Widget.h"
#include "tests/support/AppSandbox.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/LogCapture.h"

namespace {

using Clock = std::chrono::steady_clock;
using TestSupport::ChildProcess;

// The in-process look at the scenes is drawn at this size, the logical screen at 3/4.
constexpr int kMapWidth = 540;
constexpr int kMapHeight = 960;

struct Pixel {
    int r = 0, g = 0, b = 0;
    int Darkness() const { return 765 - r - g - b; }
    bool Near(Pixel o, int tolerance) const {
        return std::abs(r - o.r) <= tolerance && std::abs(g - o.g) <= tolerance &&
               std::abs(b - o.b) <= tolerance;
    }
};

// A window capture from xwd (ZPixmap, 24 or 32 bits a pixel).
struct Capture {
    int width = 0, height = 0;
    std::vector<Pixel> pixels;
    Pixel At(int x, int y) const { return pixels[static_cast<size_t>(y * width + x)]; }
};

uint32_t BigEndian(const unsigned char* p) {
    return uint32_t{p[0]} << 24 | uint32_t{p[1]} << 16 | uint32_t{p[2]} << 8 | uint32_t{p[3]};
}

std::optional<Capture> ReadXwd(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    std::vector<unsigned char> d((std::istreambuf_iterator<char>(f)), {});
    if (d.size() < 100) return std::nullopt;
    auto field = [&](int i) { return BigEndian(&d[static_cast<size_t>(i) * 4]); };
    const uint32_t headerSize = field(0), format = field(2), width = field(4), height = field(5);
    const uint32_t byteOrder = field(7), bitsPerPixel = field(11), bytesPerLine = field(12);
    const uint32_t redMask = field(14), greenMask = field(15), blueMask = field(16);
    const uint32_t colours = field(19);
    const size_t start = headerSize + colours * 12;
    if (format != 2 || (bitsPerPixel != 32 && bitsPerPixel != 24) ||
        d.size() < start + size_t{bytesPerLine} * height)
        return std::nullopt;
    auto shift = [](uint32_t mask) {
        int s = 0;
        while (mask && !(mask & 1)) mask >>= 1, ++s;
        return s;
    };
    Capture c;
    c.width = static_cast<int>(width);
    c.height = static_cast<int>(height);
    const size_t step = bitsPerPixel / 8;
    for (uint32_t y = 0; y < height; ++y)
        for (uint32_t x = 0; x < width; ++x) {
            const unsigned char* p = &d[start + y * bytesPerLine + x * step];
            uint32_t v = 0;
            for (size_t i = 0; i < step; ++i)
                v |= uint32_t{p[byteOrder == 0 ? i : step - 1 - i]} << (8 * i);
            c.pixels.push_back({static_cast<int>((v & redMask) >> shift(redMask)),
                                static_cast<int>((v & greenMask) >> shift(greenMask)),
                                static_cast<int>((v & blueMask) >> shift(blueMask))});
        }
    return c;
}

// Where the app's own scenes put what the mouse must reach, as logical pointer positions
// (720 x 1280, top left), and what the home screen shows under its play button: found by
// playing the first level in process.
struct ScreenMap {
    std::optional<Engine::Vec2> play, swatch, picture;
    Engine::Vec2 playFace;  // where the play button shows playColour
    Pixel playColour;
};

// A logical pointer position to a pixel of a window `width` x `height` that shows the logical
// screen fitted inside it, centred.
Engine::Vec2 ToWindow(Engine::Vec2 logical, int width, int height) {
    const float scale = std::min(static_cast<float>(width) / Engine::kLogicalScreenWidth,
                                 static_cast<float>(height) / Engine::kLogicalScreenHeight);
    return {
        (static_cast<float>(width) - Engine::kLogicalScreenWidth * scale) / 2 + logical.x * scale,
        (static_cast<float>(height) - Engine::kLogicalScreenHeight * scale) / 2 +
            logical.y * scale};
}

ScreenMap MapScreens() {
    ScreenMap map;
    Engine::World world;
    auto& render = world.GetSystem<Engine::RenderSystem>();
    render.SetMainCanvasSize(kMapWidth, kMapHeight);
    world.GetSystem<Engine::TextService>().SetRenderer(
        std::make_unique<Backend::SdlTextRenderer>());
    App::LoadTextAndRigs(world, INKDOTS_CONTENT_DIR);
    world.GetSystem<Engine::Localisation>().SetLanguage("en");
    App::RegisterScenes(world, {});
    world.LoadScene(App::kFirstScene);
    auto& o = world.CreateObject("AutoPlayer");
    o.DontDestroyOnLoad();
    auto& player = o.Add<App::AutoPlayer>();
    player.levels = 1;
    player.print = [](const std::string&) {};
    for (int i = 0; i < 60 * 120 && !world.QuitRequested(); ++i) {
        world.Step(1.0f / 60.0f);
        // The screen's look once it has faded in from the paper.
        const Controller::SceneFade* fade = Controller::SceneFade::Existing();
        if (fade && fade->Fading()) continue;
        // And the button faded in: its colour as it stays.
        if (const Engine::Object* play = App::FindShown(world, Names::kPlayButton))
            if (play->Get<Engine::Widget>()->FinalAlpha() < 1.0f) continue;
        if (!map.play)
            if (auto at = App::TapPointOf(world, Names::kPlayButton)) {
                map.play = Engine::Widgets::ScreenToPointer(world, *at);
                // The face beside the caption: its colour is the button's, nothing like the
                // paper the screen fades through.
                const Engine::UiRect rect =
                    App::FindShown(world, Names::kPlayButton)->Get<Engine::Widget>()->HitRect();
                map.playFace = Engine::Widgets::ScreenToPointer(
                    world, {rect.x + rect.w * 0.12f, rect.y + rect.h * 0.5f});
                render.DrawIfStale();
                const Engine::Image shot = render.MainCanvas().ReadBack();
                const Engine::Vec2 p = ToWindow(map.playFace, kMapWidth, kMapHeight);
                const size_t k = (static_cast<size_t>(p.y) * static_cast<size_t>(shot.width) +
                                  static_cast<size_t>(p.x)) *
                                 4;
                map.playColour = {shot.pixels[k], shot.pixels[k + 1], shot.pixels[k + 2]};
            }
        if (!map.swatch)
            if (auto at = App::TapPointOf(world, "Swatch0", Names::kColorPicker))
                map.swatch = Engine::Widgets::ScreenToPointer(world, *at);
        if (!map.picture && world.ActiveScene() == App::kGameScene)
            if (auto at = App::FreePoint(world, {0.0f, 0.0f}))
                map.picture = Engine::Widgets::ScreenToPointer(world, *at);
    }
    return map;
}

class WindowTest : public ::testing::Test {
protected:
    // Runs `command` in the shell with DISPLAY set; its exit code.
    int X(const std::string& command) const {
        return std::system(("DISPLAY=" + display + " " + command).c_str());
    }
    std::optional<Capture> Grab() const {
        const std::string file = (sandbox.dataDir / "window.xwd").string();
        if (X("xwd -silent -id " + window + " > " + file) != 0) return std::nullopt;
        return ReadXwd(file);
    }
    // Waits until `ready` holds for a capture of the window, or `seconds` pass.
    template <class F>
    bool WaitFor(double seconds, F ready) const {
        const auto until = Clock::now() + std::chrono::duration<double>(seconds);
        while (Clock::now() < until) {
            if (auto c = Grab(); c && ready(*c)) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        return false;
    }
    // Moves the mouse to a logical pointer position in the window as it is now.
    void MouseAt(Engine::Vec2 logical, const std::string& then) const {
        const Engine::Vec2 p = ToWindow(logical, size.x, size.y);
        X("xdotool mousemove --window " + window + " " + std::to_string(static_cast<int>(p.x)) +
          " " + std::to_string(static_cast<int>(p.y)) + " " + then);
    }

    // Kept for people to look at: the window while the mouse is held.
    void Keep(const Capture& c, const std::string& name) const {
        Engine::Image image(c.width, c.height);
        for (size_t i = 0; i < c.pixels.size(); ++i) {
            const Pixel p = c.pixels[i];
            image.pixels[i * 4] = static_cast<uint8_t>(p.r);
            image.pixels[i * 4 + 1] = static_cast<uint8_t>(p.g);
            image.pixels[i * 4 + 2] = static_cast<uint8_t>(p.b);
            image.pixels[i * 4 + 3] = 255;
        }
        Engine::WritePngFile((sandbox.dataDir / name).string(), image);
    }

    TestSupport::AppSandbox sandbox{"window", /*shippedContent=*/true};
    TestSupport::LogCapture log;
    std::string display;
    std::string window;
    struct {
        int x = 0, y = 0;
    } size;  // of the window, in pixels
};

TEST_F(WindowTest, PlayPressedAndTheMouseHeldOverThePictureDrawsDots) {
#if defined(__SANITIZE_ADDRESS__)
    // Under the sanitizers a frame takes long enough that xdotool's quick clicks and holds are
    // not seen as the test expects; make soak-window plays the sanitizer build in a real
    // window instead.
    GTEST_SKIP() << "the sanitizer build plays in a real window in make soak-window";
#endif
    for (const char* tool : {"Xvfb", "xdotool", "xwd"})
        if (!TestSupport::OnPath(tool))
            GTEST_SKIP() << tool << " is not installed (make deps installs it); no window test";
    const ScreenMap map = MapScreens();
    ASSERT_TRUE(map.swatch && map.picture) << "the game scene's swatches were not found";

    ChildProcess xvfb(
        {"Xvfb", "-displayfd", "1", "-screen", "0", "1024x1200x24", "-nolisten", "tcp"}, {},
        (sandbox.dataDir / "xvfb.log").string());
    std::string number;
    if (!xvfb.Started() || !xvfb.ReadLine(number, 15.0) || number.empty())
        GTEST_SKIP() << "Xvfb cannot start here (see " << (sandbox.dataDir / "xvfb.log").string()
                     << "); no window test";
    display = ":" + number;

    const std::filesystem::path data = sandbox.dataDir / "game";
    // Offline, no advert shows: the banner's strip and the full-screen cards (their road is
    // tested headless) would move and cover what the in-process look found.
    // Under the sanitizers, the X and D-Bus client libraries a real window loads keep a few
    // blocks to the end; they are not the game's, so the game in the window skips the leak
    // check (the headless tests keep it).
    const char* asan = std::getenv("ASAN_OPTIONS");
    const std::string asanOptions = std::string(asan ? asan : "") + ":detect_leaks=0";
    ChildProcess game(
        {std::string(INKDOTS_BINARY_DIR) + "/inkdots", "--offline", "--data-dir", data.string()},
        {{"DISPLAY", display},
         {"SDL_AUDIODRIVER", "dummy"},
         {"INKDOTS_PACKAGE_ID", Platform::App().packageId},
         {"ASAN_OPTIONS", asanOptions}},
        (sandbox.dataDir / "game.log").string());
    ASSERT_TRUE(game.Started());
    {
        const std::string ids = (sandbox.dataDir / "window.id").string();
        X("timeout 60 xdotool search --sync --onlyvisible --name '^Inkdots$' > " + ids);
        std::ifstream f(ids);
        std::getline(f, window);
    }
    ASSERT_FALSE(window.empty()) << "no Inkdots window appeared on " << display;

    // The window's size as the desktop gave it.
    const std::optional<Capture> first = Grab();
    ASSERT_TRUE(first) << "the window cannot be read with xwd";
    size.x = first->width;
    size.y = first->height;

    // Home: the play button as the scene draws it; then press it. A road without home goes
    // from loading straight on to the game.
    if (map.play) {
        const Engine::Vec2 p = ToWindow(map.playFace, size.x, size.y);
        const int px = static_cast<int>(p.x), py = static_cast<int>(p.y);
        // A wait ends as soon as the screen shows; a busy machine takes a while to reach home.
        ASSERT_TRUE(WaitFor(60.0, [&](const Capture& c) {
            return c.width == size.x && c.height == size.y && c.At(px, py).Near(map.playColour, 24);
        })) << "the home screen's play button never showed";
        MouseAt(*map.play, "click 1");
        ASSERT_TRUE(WaitFor(10.0, [&](const Capture& c) {
            return !c.At(px, py).Near(map.playColour, 24);
        })) << "play did not leave home";
    } else {
        std::this_thread::sleep_for(std::chrono::seconds(2));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(800));

    // Hold over the picture: the outline blackens dot by dot.
    const auto darkness = [&](const Capture& c) {
        int64_t sum = 0;
        for (int y = c.height / 4; y < c.height * 3 / 4; ++y)
            for (int x = c.width / 8; x < c.width * 7 / 8; ++x) sum += c.At(x, y).Darkness();
        return sum;
    };
    const std::optional<Capture> before = Grab();
    ASSERT_TRUE(before);
    MouseAt(*map.picture, "mousedown 1");
    std::this_thread::sleep_for(std::chrono::seconds(2));
    const std::optional<Capture> during = Grab();
    ASSERT_TRUE(during);
    Keep(*during, "window-held.png");
    // A few hundred black dots of some 8 pixels across.
    EXPECT_GT(darkness(*during) - darkness(*before), 200 * 765)
        << "holding the mouse drew no dots in the window";

    // On to the end of the level: keep holding, pick the first colour whenever offered.
    const std::filesystem::path snapshot = data / "level_1.png";
    const auto until = Clock::now() + std::chrono::seconds(90);
    while (!std::filesystem::exists(snapshot) && Clock::now() < until && game.Running()) {
        std::this_thread::sleep_for(std::chrono::seconds(3));
        X("xdotool mouseup 1");
        MouseAt(*map.swatch, "click 1");
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        MouseAt(*map.picture, "mousedown 1");
    }
    X("xdotool mouseup 1");
    ASSERT_TRUE(std::filesystem::exists(snapshot)) << "level 1 was never finished";
    std::this_thread::sleep_for(std::chrono::seconds(3));  // the completion panel pays
    EXPECT_EQ(game.Stop(), 0);

    // What the game saved: the finished level, its coins and its picture.
    Engine::Prefs::SqlitePreferenceStore saved(data.string());
    Platform::PrefsSlot::Install(&saved);
    EXPECT_EQ(Data::GameData::Level(), 2);
    EXPECT_EQ(Data::GameData::Coin(), 10);
    Platform::PrefsSlot::Install(&sandbox.store);
    const Engine::Image picture = Engine::ReadPngFile(snapshot.string());
    EXPECT_EQ(picture.width, 250);
    EXPECT_EQ(picture.height, 250);
    int dark = 0;
    for (size_t i = 0; i + 3 < picture.pixels.size(); i += 4)
        if (picture.pixels[i] + picture.pixels[i + 1] + picture.pixels[i + 2] < 150) ++dark;
    EXPECT_GT(dark, 500) << "the snapshot shows no drawn outline";
}

}  // namespace
