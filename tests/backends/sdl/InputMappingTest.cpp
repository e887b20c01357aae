/*
 * Checks the path from SDL events to the world's input, and the letterbox geometry it rests on.
 * The first tests call the fitting and mapping functions with plain numbers. The fixture then
 * builds SDL events by hand, hands them straight to the pump with a world and a 1000 x 960 box,
 * and reads the outcome from the world's Input. What was sent before a frame begins is what that
 * frame reports, so the tests send first and call Frame afterwards.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>

#include "backends/sdl/EventPump.h"
#include "backends/sdl/Letterbox.h"

namespace {

using Backend::FitPortrait;
using Backend::Letterbox;
using Backend::Viewport;
using Engine::Vec2;

TEST(LetterboxTest, FitsThePortraitScreenWithBarsOnTheLongSides) {
    struct Case {
        int w, h;
        Viewport want;
    };
    // The 9:16 rectangle is centred: at 1000 x 960 it is 960 * 9 / 16 = 540 wide, which leaves
    // (1000 - 540) / 2 = 230 on the left. At 700 x 1281 the height 1244.4 is cut to 1244, and half
    // of the 37 left over becomes 18. A small excess is filled instead: 1930 is 10 over 1920 and
    // gets no bars, while 1960 is 40 over and does.
    const Case cases[] = {
        {540, 960, {0, 0, 540, 960}},       // exactly 9:16
        {1000, 960, {230, 0, 540, 960}},    // too wide: bars left and right
        {540, 1200, {0, 120, 540, 960}},    // too tall: bars above and below
        {1080, 1920, {0, 0, 1080, 1920}},   // high-DPI drawable
        {700, 1281, {0, 18, 700, 1244}},    // whole pixels, never wider than the window
        {388, 691, {0, 0, 388, 691}},       // a hair taller than 9:16: filled, no 1-pixel bars
        {1080, 1930, {0, 0, 1080, 1930}},   // likewise
        {1080, 1960, {0, 20, 1080, 1920}},  // 2% taller: bars
        {0, 960, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
        EXPECT_EQ(FitPortrait(c.w, c.h), c.want);
        // A frame shown without clearing first leaves the last frame's pixels in any bar.
        const bool filled = c.want == Viewport{0, 0, c.w, c.h};
        EXPECT_EQ(Letterbox(c.w, c.h, c.w, c.h).HasBars(), !filled);
    }
}

TEST(LetterboxTest, MapsWindowPointsIntoTheLogicalScreen) {
    const Letterbox wide(1000, 960, 1000, 960);  // viewport x 230..770
    struct Case {
        Vec2 window;
        Vec2 logical;
        bool inside;
    };
    // The 540-wide viewport covers 720 logical units, so the scale is 4/3: (500 - 230) * 4/3 = 360
    // and 480 * 4/3 = 640. For x = 900 the sum gives 893, which is clamped to 720, while y keeps
    // its mapped value.
    const Case cases[] = {
        {{230, 0}, {0, 0}, true},
        {{500, 480}, {360, 640}, true},
        {{769, 959}, {718.666f, 1278.666f}, true},
        {{100, 480}, {0, 640}, false},         // left bar: clamped to the edge
        {{900, 100}, {720, 133.333f}, false},  // right bar
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.window.x << "," << c.window.y);
        const Backend::ScreenPoint p = wide.ToLogical(c.window);
        EXPECT_NEAR(p.position.x, c.logical.x, 0.01f);
        EXPECT_NEAR(p.position.y, c.logical.y, 0.01f);
        EXPECT_EQ(p.inside, c.inside);
    }
}

TEST(LetterboxTest, HighDpiWindowUnitsAreNotPixels) {
    // A 540 x 960 window drawn with 1080 x 1920 pixels; events come in window units.
    const Letterbox retina(540, 960, 1080, 1920);
    EXPECT_EQ(retina.GetViewport(), (Viewport{0, 0, 1080, 1920}));
    // 270 of 540 window units is half the width, hence 360 of 720 logical units. Taken as a pixel
    // of the 1080-wide viewport it would wrongly give 180.
    const Backend::ScreenPoint p = retina.ToLogical({270, 480});
    EXPECT_NEAR(p.position.x, 360, 0.01f);
    EXPECT_NEAR(p.position.y, 640, 0.01f);
    // The viewport fills this window, so the fractions carry over directly: 0.25 * 720 = 180 and
    // 0.75 * 1280 = 960.
    const Backend::ScreenPoint touch = retina.FromWindowFraction({0.25f, 0.75f});
    EXPECT_NEAR(touch.position.x, 180, 0.01f);
    EXPECT_NEAR(touch.position.y, 960, 0.01f);
}

// Scripted SDL events through the pump into the world's input.
class EventPumpTest : public ::testing::Test {
protected:
    // Records the focus calls in order, so a test can check both their values and that none came
    // twice.
    struct FocusProbe : Engine::Component {
        std::vector<bool> seen;
        void OnFocus(bool hasFocus) override { seen.push_back(hasFocus); }
    };

    // SDL_Event is a union, so the position goes into the member that belongs to the type. Any
    // type other than motion is filled in as a left-button event.
    SDL_Event Mouse(Uint32 type, int x, int y, Uint32 which = 0) {
        SDL_Event e;
        std::memset(&e, 0, sizeof e);
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x, e.motion.y = y, e.motion.which = which;
        } else {
            e.button.x = x, e.button.y = y, e.button.which = which;
            e.button.button = SDL_BUTTON_LEFT;
        }
        return e;
    }
    // x and y are fractions of the window from 0 to 1, as SDL reports touches, not window units as
    // for the mouse.
    SDL_Event Finger(Uint32 type, float x, float y, SDL_FingerID id) {
        SDL_Event e;
        std::memset(&e, 0, sizeof e);
        e.type = type;
        e.tfinger.x = x, e.tfinger.y = y, e.tfinger.fingerId = id;
        return e;
    }
    SDL_Event Window(Uint8 event) {
        SDL_Event e;
        std::memset(&e, 0, sizeof e);
        e.type = SDL_WINDOWEVENT;
        e.window.event = event;
        return e;
    }
    void Send(const SDL_Event& e) { pump.Handle(e, world, box); }
    // BeginFrame turns what was sent since the last call into the current frame's input. The
    // reference is to the world's own Input, so a test can keep it and see new values after a
    // later Frame.
    const Engine::Input& Frame() {
        world.GetInput().BeginFrame();
        return world.GetInput();
    }

    Engine::World world;
    Letterbox box{1000, 960, 1000, 960};
    Backend::EventPump pump;
};

TEST_F(EventPumpTest, MouseDragArrivesInLogicalUnits) {
    Send(Mouse(SDL_MOUSEBUTTONDOWN, 500, 480));
    const Engine::Input& in = Frame();
    EXPECT_TRUE(in.GetPointerDown());
    EXPECT_NEAR(in.PointerPosition().x, 360, 0.01f);
    Send(Mouse(SDL_MOUSEMOTION, 100, 0));  // dragged into the bar: held at the edge
    Frame();
    EXPECT_TRUE(in.GetPointerHeld());
    EXPECT_EQ(in.PointerPosition(), (Vec2{0, 0}));
    Send(Mouse(SDL_MOUSEBUTTONUP, 100, 0));
    Frame();
    EXPECT_TRUE(in.GetPointerUp());
    EXPECT_FALSE(in.GetPointerHeld());
}

TEST_F(EventPumpTest, APressInTheBarsIsNotOnTheScreen) {
    Send(Mouse(SDL_MOUSEBUTTONDOWN, 100, 480));
    EXPECT_FALSE(Frame().GetPointerDown());
    // The release is checked too: a press refused at x = 100, left of the viewport's 230, must not
    // lead to an up that had no down.
    Send(Mouse(SDL_MOUSEBUTTONUP, 100, 480));
    EXPECT_FALSE(Frame().GetPointerUp());
}

TEST_F(EventPumpTest, TouchAndMouseShareOnePointer) {
    // SDL's mouse copy of a touch is dropped: the finger itself is the pointer.
    Send(Mouse(SDL_MOUSEBUTTONDOWN, 500, 480, SDL_TOUCH_MOUSEID));
    EXPECT_FALSE(Frame().GetPointerDown());
    Send(Finger(SDL_FINGERDOWN, 0.5f, 0.25f, 7));
    const Engine::Input& in = Frame();
    EXPECT_TRUE(in.GetPointerDown());
    // 0.25 of the 960-high window is 240, and 240 * 4/3 = 320.
    EXPECT_NEAR(in.PointerPosition().y, 320, 0.01f);
    // A second finger and the mouse are ignored while the first finger holds.
    Send(Finger(SDL_FINGERDOWN, 0.6f, 0.9f, 8));
    Send(Finger(SDL_FINGERUP, 0.6f, 0.9f, 8));
    Send(Mouse(SDL_MOUSEBUTTONDOWN, 300, 100));
    Frame();
    EXPECT_FALSE(in.GetPointerDown());
    EXPECT_FALSE(in.GetPointerUp());
    EXPECT_TRUE(in.GetPointerHeld());
    // Finger 7 began the hold, so its up ends it, where the up of finger 8 did not.
    Send(Finger(SDL_FINGERUP, 0.5f, 0.5f, 7));
    Frame();
    EXPECT_TRUE(in.GetPointerUp());
}

TEST_F(EventPumpTest, LosingFocusReleasesTheHoldAndTellsTheWorld) {
    auto& probe = world.CreateObject("probe").Add<FocusProbe>();
    Send(Mouse(SDL_MOUSEBUTTONDOWN, 500, 480));
    Frame();
    Send(Window(SDL_WINDOWEVENT_FOCUS_LOST));
    Send(Window(SDL_WINDOWEVENT_FOCUS_LOST));  // said once
    // No button-up was sent: the release comes from the focus loss alone, without which the
    // pointer would still count as held.
    EXPECT_TRUE(Frame().GetPointerUp());
    Send(Window(SDL_WINDOWEVENT_FOCUS_GAINED));
    EXPECT_EQ(probe.seen, (std::vector<bool>{false, true}));
}

TEST_F(EventPumpTest, TextKeysAndQuit) {
    SDL_Event text;
    std::memset(&text, 0, sizeof text);
    text.type = SDL_TEXTINPUT;
    std::strcpy(text.text.text, "7é");
    Send(text);
    SDL_Event key;
    std::memset(&key, 0, sizeof key);
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_BACKSPACE;
    Send(key);
    key.key.keysym.sym = SDLK_a;  // letters come as text
    Send(key);
    const Engine::Input& in = Frame();
    EXPECT_EQ(in.TextEntered(), "7é");
    EXPECT_EQ(in.KeysPressed(), (std::vector<Engine::Key>{Engine::Key::Backspace}));

    SDL_Event quit;
    std::memset(&quit, 0, sizeof quit);
    quit.type = SDL_QUIT;
    Send(quit);
    EXPECT_TRUE(world.QuitRequested());
}

TEST_F(EventPumpTest, ADroppedFileReachesTheSceneForOneFrameAndSdlsCopyIsFreed) {
    // SDL hands over a name it allocated; the pump frees it (the sanitizer build sees a leak).
    for (const char* name : {"/home/me/Pictures/cat.png", "/tmp/a b/fish.svg"}) {
        SDL_Event drop;
        std::memset(&drop, 0, sizeof drop);
        drop.type = SDL_DROPFILE;
        // SDL's rule is that whoever receives a drop event frees the name with SDL_free, so the
        // copy has to come from SDL's own allocator.
        drop.drop.file = SDL_strdup(name);
        Send(drop);
    }
    const Engine::Input& in = Frame();
    EXPECT_EQ(in.FilesDropped(),
              (std::vector<std::string>{"/home/me/Pictures/cat.png", "/tmp/a b/fish.svg"}));
    EXPECT_TRUE(Frame().FilesDropped().empty());
}

TEST_F(EventPumpTest, F11AsksForFullScreenOncePerPressAndEscIsTheBackKey) {
    SDL_Event key;
    std::memset(&key, 0, sizeof key);
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_F11;
    Send(key);
    key.key.repeat = 1;  // held down
    Send(key);
    // Taking the request also clears it, so the second call returns false.
    EXPECT_TRUE(pump.TakeFullscreenToggle());
    EXPECT_FALSE(pump.TakeFullscreenToggle());
    key.key.repeat = 0;
    key.key.keysym.sym = SDLK_ESCAPE;
    Send(key);
    const Engine::Input& in = Frame();
    // F11 went down in the same frame but is not listed: it reaches the caller through the toggle
    // and not as a key.
    EXPECT_EQ(in.KeysPressed(), (std::vector<Engine::Key>{Engine::Key::Escape}));
    EXPECT_FALSE(pump.TakeFullscreenToggle());
}

}  // namespace

namespace {

SDL_Event Wheel(float x, float y, Uint32 direction = SDL_MOUSEWHEEL_NORMAL, Uint32 which = 0) {
    SDL_Event e;
    std::memset(&e, 0, sizeof e);
    e.type = SDL_MOUSEWHEEL;
    // The casts cut -0.25 to 0, so a fraction survives only in preciseX and preciseY, and a pump
    // reading the whole-number fields would lose it.
    e.wheel.x = static_cast<Sint32>(x), e.wheel.y = static_cast<Sint32>(y);
    e.wheel.preciseX = x, e.wheel.preciseY = y;
    e.wheel.direction = direction;
    e.wheel.which = which;
    return e;
}

}  // namespace

TEST_F(EventPumpTest, WheelNotchesAndTouchpadFractionsAddUpInOneFrame) {
    Send(Wheel(0.0f, -1.0f));
    Send(Wheel(0.0f, -0.25f));  // a touchpad's fraction of a notch
    Send(Wheel(0.5f, 0.0f));
    // -1 + -0.25 = -1.25, and these values are exact in binary, so plain equality is enough.
    EXPECT_EQ(Frame().Wheel(), (Vec2{0.5f, -1.25f}));
    EXPECT_EQ(Frame().Wheel(), (Vec2{0.0f, 0.0f})) << "a turn lasts one frame";
    // "Natural" scrolling reports the turn flipped: the list still follows the fingers.
    Send(Wheel(0.0f, 2.0f, SDL_MOUSEWHEEL_FLIPPED));
    EXPECT_EQ(Frame().Wheel(), (Vec2{0.0f, -2.0f}));
    Send(Wheel(0.0f, 1.0f, SDL_MOUSEWHEEL_NORMAL, SDL_TOUCH_MOUSEID));
    EXPECT_EQ(Frame().Wheel(), (Vec2{0.0f, 0.0f})) << "a touch's copy is no wheel";
}
