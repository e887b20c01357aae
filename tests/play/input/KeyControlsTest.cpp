/*
 * Builds SDL key and gamepad events by hand, passes them through the event pump into the scene's
 * world, and checks that the game answers as it does to touch. An event takes effect in the frames
 * that follow, so each Send is followed by at least one frame before the result is read. The tests
 * share one measure of progress, the number of black border dots in layer 0. Holding the draw key
 * adds about one such dot a frame, which is why frame counts and dot counts are compared directly.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>

#include "backends/sdl/EventPump.h"
#include "backends/sdl/Letterbox.h"
#include "play/input/KeyControls.h"
#include "tests/support/GameSceneKit.h"

namespace {

using Controller::Stat;
using PlayKit::GameScene;
using PlayKit::kBlack;
using PlayKit::kBorder;
using PlayKit::kColorSize;
using PlayKit::PaletteColor;

// The game scene with key controls, fed through the SDL backend's event pump.
class KeyControlsTest : public PlayKit::SceneTest {
protected:
    KeyControlsTest() {
        s.world.Build([&] { s.world.CreateObject("Keys").Add<Item::KeyControls>(); });
        s.Frame();
    }

    static SDL_Event Key(uint32_t type, SDL_Keycode code, uint16_t mod = KMOD_NONE,
                         bool repeat = false) {
        SDL_Event e;
        // SDL_Event is a union, so it is cleared as a whole; fields left unset here then read as
        // zero and not as stack garbage.
        std::memset(&e, 0, sizeof e);
        e.type = type;
        e.key.keysym.sym = code;
        e.key.keysym.mod = mod;
        e.key.repeat = repeat ? 1 : 0;
        return e;
    }
    static SDL_Event Pad(uint32_t type, SDL_GameControllerButton button) {
        SDL_Event e;
        std::memset(&e, 0, sizeof e);
        e.type = type;
        // SDL keeps the button in one byte of the event, while the enum is wider, hence the cast.
        e.cbutton.button = static_cast<uint8_t>(button);
        return e;
    }
    // The pump gets the world anew with each event, together with the letterbox it needs for
    // pointer positions.
    void Send(const SDL_Event& e) { pump.Handle(e, s.world, box); }
    size_t Outline() const { return s.CountWithLook(0, kBorder, kBlack); }

    GameScene s{{PlayKit::FullLevel()}, 5};
    Backend::EventPump pump;
    Backend::Letterbox box{720, 1280, 720, 1280};
};

TEST_F(KeyControlsTest, HoldingSpaceDrawsLikeAHeldFingerAndLettingGoStops) {
    Send(Key(SDL_KEYDOWN, SDLK_SPACE));
    s.Frames(4);
    // Later counts are relative to this one, so the test doesn't depend on which frame sees the
    // press first. With 4 dots here, 6 follow after the repeat and 7 after the release, well short
    // of the outline's 13.
    const size_t drawn = Outline();
    EXPECT_GE(drawn, 3u);
    EXPECT_TRUE(s.Pen()->ActiveSelf());
    // Auto-repeat is no new press; the hold goes on.
    Send(Key(SDL_KEYDOWN, SDLK_SPACE, KMOD_NONE, true));
    s.Frames(2);
    EXPECT_EQ(Outline(), drawn + 2);
    Send(Key(SDL_KEYUP, SDLK_SPACE));
    s.Frames(5);
    EXPECT_EQ(Outline(), drawn + 3) << "the release frame draws its dot, then nothing";
    EXPECT_FALSE(s.Pen()->ActiveSelf());
    EXPECT_FALSE(s.game->isTapping);
}

TEST_F(KeyControlsTest, AHeldKeyDrawsWhereverTheMouseRests) {
    // Parks the pointer on a blocking widget first; the assertion makes sure the game is really
    // ignoring the mouse before the key is tried.
    s.world.GetInput().PushPointerMove(s.Pointer(GameScene::kBlockerAt));
    s.Frame();
    ASSERT_TRUE(s.game->ignoreMouse) << "the pointer rests on a widget";
    Send(Key(SDL_KEYDOWN, SDLK_SPACE));
    // More frames than the 13 dots need, with the key still down: the surplus must neither draw
    // further nor leave the game tapping once the stage has changed.
    s.Frames(30);
    EXPECT_EQ(Outline(), 13u);
    EXPECT_EQ(s.game->stat, Stat::FillColor) << "the outline ends as with a finger";
    EXPECT_FALSE(s.game->isTapping);
}

TEST_F(KeyControlsTest, NumberKeysPickTheOfferedSwatchesAndCtrlZUndoes) {
    Send(Key(SDL_KEYDOWN, SDLK_2));  // no palette yet: nothing happens
    s.Frame();
    EXPECT_FALSE(s.game->canFillColor);
    Send(Key(SDL_KEYDOWN, SDLK_SPACE));
    // Twenty frames are enough for the 13 outline dots, and the key is let go before a colour is
    // chosen.
    s.Frames(20);
    Send(Key(SDL_KEYUP, SDLK_SPACE));
    s.Frame();
    ASSERT_EQ(s.game->stat, Stat::FillColor);
    ASSERT_TRUE(s.picker->ActiveSelf());

    // The keypad digit counts from 1 and the palette from 0, so 3 picks PaletteColor(0, 2).
    // Picking also closes the palette.
    Send(Key(SDL_KEYDOWN, SDLK_KP_3));
    s.Frame();
    EXPECT_TRUE(s.game->canFillColor);
    EXPECT_EQ(s.game->fillColor, PaletteColor(0, 2));
    EXPECT_FALSE(s.picker->ActiveSelf());
    Send(Key(SDL_KEYDOWN, SDLK_SPACE));
    s.Frames(3);
    Send(Key(SDL_KEYUP, SDLK_SPACE));
    s.Frame();
    EXPECT_GT(s.CountWithLook(1, kColorSize, PaletteColor(0, 2)), 0u);

    // Z alone is a letter; with Ctrl it is undo.
    Send(Key(SDL_KEYDOWN, SDLK_z));
    s.Frame();
    EXPECT_EQ(s.game->stat, Stat::FillColor);
    Send(Key(SDL_KEYDOWN, SDLK_z, KMOD_LCTRL));
    s.Frame();
    EXPECT_EQ(s.game->stat, Stat::Draw) << "undo from the first fill layer";
    // Undo here goes back a whole stage: the outline must be drawn again from its first dot.
    EXPECT_EQ(Outline(), 0u);
}

TEST_F(KeyControlsTest, AGamepadsButtonsPlayAsTheirKeys) {
    Send(Pad(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_A));
    s.Frames(20);
    Send(Pad(SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_A));
    s.Frame();
    ASSERT_EQ(s.game->stat, Stat::FillColor);
    // Up stands for the second swatch, index 1; A above held like Space, and X below undoes like
    // Ctrl+Z.
    Send(Pad(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_DPAD_UP));
    s.Frame();
    EXPECT_EQ(s.game->fillColor, PaletteColor(0, 1));
    Send(Pad(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_X));
    s.Frame();
    EXPECT_EQ(s.game->stat, Stat::Draw) << "undo from the first fill layer";
    EXPECT_EQ(Outline(), 0u);
}

}  // namespace
