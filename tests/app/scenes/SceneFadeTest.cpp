/*
 * Drives a scene change through the fade one fixed frame at a time and checks what is active, how
 * opaque the sheet is and whether presses reach the scene below. The fixture registers the scenes,
 * whose buttons all count into one tap counter, and keeps preferences in memory. Tests that look
 * at the sheet or wait for the fade must call Place first, since those helpers dereference the
 * existing fade. Durations are measured in frames of a sixtieth of a second.
 */
#include "frame/fade/SceneFade.h"

#include <gtest/gtest.h>

#include <memory>

#include "app/scenes/LoadingScene.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "frame/data/PlayOptions.h"
#include "platform/engine/World.h"
#include "platform/prefs.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/SpriteWidget.h"
#include "platform/widgets/Widget.h"

namespace {

using Controller::SceneFade;
using Engine::Object;

// Two scenes, each a full-screen button; "b" says when it is built, as the app's scenes do.
class SceneFadeTest : public ::testing::Test {
protected:
    void SetUp() override {
        Platform::PrefsSlot::Install(&prefs);
        world.RegisterScene("a", [this](Engine::World& w) { Scene(w, "A"); });
        world.RegisterScene("b", [this](Engine::World& w) {
            Scene(w, "B");
            SceneFade::Arrived();
        });
        world.RegisterScene("quiet", [this](Engine::World& w) { Scene(w, "Quiet"); });
        // The load is followed by a step so that each test starts with "a" already active.
        world.LoadScene("a");
        world.Step(kFrame);
    }
    // The slot was given a pointer to a member of this fixture, so it is cleared before that
    // member is destroyed.
    void TearDown() override { Platform::PrefsSlot::Install(nullptr); }

    void Scene(Engine::World& w, const char* name) {
        Object& o = w.CreateObject(name);
        auto& face = o.Add<Engine::SpriteWidget>();
        face.size = {2000.0f, 2000.0f};
        // The face has to be a raycast target for a press to land on the button; at 2000 units a
        // side it lies under the pointer point that Tap uses.
        face.raycastTarget = true;
        o.Add<Engine::Button>().onClick.Add([this] { ++taps; });
    }
    void Place() {
        world.Build([&] { App::PlaceSceneFade(world); });
        world.Step(kFrame);
    }
    // Frames until the scene is `name`; how many.
    int FramesUntil(const char* name) {
        int n = 0;
        // The cap of 600 frames, ten seconds of world time, ends the loop when the scene never
        // comes; the caller's frame bounds or scene checks then fail instead of the test hanging.
        while (world.ActiveScene() != name && n < 600) {
            world.Step(kFrame);
            ++n;
        }
        return n;
    }
    int FramesWhileFading() {
        int n = 0;
        while (SceneFade::Existing()->Fading() && n < 600) {
            world.Step(kFrame);
            ++n;
        }
        return n;
    }
    void Tap() {
        // Press and release go in separate frames, so a tap moves the world, and any running fade,
        // on by two frames.
        const Engine::Vec2 p = Engine::Widgets::ScreenToPointer(world, {0.0f, 0.0f});
        world.GetInput().PushPointerDown(p);
        world.Step(kFrame);
        world.GetInput().PushPointerUp(p);
        world.Step(kFrame);
    }
    Engine::Widget& Sheet() { return *SceneFade::Existing()->sheet; }

    static constexpr float kFrame = 1.0f / 60.0f;
    Engine::Prefs::MemoryPreferenceStore prefs;
    Engine::World world;
    int taps = 0;
};

TEST_F(SceneFadeTest, WithoutAFadePlacedTheSceneChangesAtOnce) {
    SceneFade::Load(world, "b");
    world.Step(kFrame);
    EXPECT_EQ(world.ActiveScene(), "b");
}

TEST_F(SceneFadeTest, TheScreenFadesToPaperTakesNoTapThenTheNewSceneFadesInAndCanBeTapped) {
    Place();
    SceneFade::Load(world, "b");
    world.Step(kFrame);
    EXPECT_EQ(world.ActiveScene(), "a") << "the old scene stays while the paper comes up";
    EXPECT_GT(Sheet().alpha, 0.0f);
    EXPECT_LT(Sheet().alpha, 1.0f);
    Tap();
    EXPECT_EQ(taps, 0) << "the fade owns the presses";
    // The 3 adds the frames already spent: one step after the load and two in Tap. The bounds of 6
    // to 10 frames are 0.1 to 0.17 seconds, around the 7.5 frames of an eighth of a second.
    const int out = FramesUntil("b") + 3;
    EXPECT_GE(out, 6);
    EXPECT_LE(out, 10) << "about an eighth of a second out";
    EXPECT_GT(Sheet().alpha, 0.5f) << "the new scene comes up from the paper";
    Tap();
    EXPECT_EQ(taps, 1) << "a scene that shows takes presses while it fades in";
    const int in = FramesWhileFading();
    EXPECT_LE(in, 10);
    EXPECT_FALSE(Sheet().GetObject().ActiveSelf()) << "nothing left over the screen";
}

TEST_F(SceneFadeTest, ASceneThatDoesNotSayItIsBuiltIsUncoveredAllTheSame) {
    Place();
    SceneFade::Load(world, "quiet");
    FramesUntil("quiet");
    EXPECT_LE(FramesWhileFading(), 12);
    EXPECT_FALSE(Sheet().GetObject().ActiveSelf());
    // And one that is not there leaves the screen uncovered, the load having said why.
    SceneFade::Load(world, "nowhere");
    // No scene change splits this wait, so the count covers the way out and the way back in, hence
    // twice the 12 frames allowed above.
    EXPECT_LE(FramesWhileFading(), 24);
    EXPECT_EQ(world.ActiveScene(), "quiet");
}

TEST_F(SceneFadeTest, WithReducedMotionTheFadeIsShorter) {
    Place();
    SceneFade::Load(world, "b");
    // Counted from the load, so it holds both halves of the fade. Running it to the end also
    // leaves no fade under way when the second load begins.
    const int full = FramesWhileFading();
    Data::PlayOptions::SetReducedMotion(true);
    SceneFade::Load(world, "a");
    world.Step(kFrame);  // "a" does not say it is built: uncovered a frame after
    const int calm = FramesWhileFading();
    // The limit is in whole frames: a full fade of 16 would give 12, so the calm one could take at
    // most 11.
    EXPECT_LT(calm, full * 3 / 4) << full << " frames, calm " << calm;
}

}  // namespace
