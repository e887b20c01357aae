/*
 * Plays whole levels through a scene built by GameScene and checks what the player would see, hear
 * and have saved. The tests load a level with one frame, then send presses, swatch taps and undo
 * calls, and read back the dots' colours and sizes, the palette, sounds, events, coins and the
 * snapshot file. A level runs from outline to fill layers, with a colour pick before each fill
 * layer, and then to a delayed completion panel. The last fixture leaves the screen out and
 * listens to the controller's own announcements, so their order is checked apart from any widget.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/render/Png.h"
#include "play/GameUtils.h"
#include "play/snapshot/Library.h"
#include "services/ads/AdsManager.h"
#include "services/review/InAppReview.h"
#include "tests/support/GameSceneKit.h"

namespace {

using Controller::Stat;
using Data::GameData;
using Engine::Color;
using Engine::Object;
using Engine::Vec3;
using PlayKit::GameScene;
using PlayKit::kBlack;
using PlayKit::kBorder;
using PlayKit::kColorSize;
using PlayKit::kFrame;
using PlayKit::kGuide;
using PlayKit::kInvisible;
using PlayKit::kUndoScale;
using PlayKit::PaletteColor;

// Serves two checks: the look of the auto-drawn fill dots once they are revealed, and the blank
// paper in the snapshot.
constexpr Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};

// Adds nothing to the shared scene fixture; it gives these tests their own suite name.
class GameControllerTest : public PlayKit::SceneTest {};

// The highlight: grey, opaque, on its way between 0.5 and the pulse's light grey.
bool Highlighted(const Object* dot) {
    // The colour is read in the middle of a pulse, so its brightness is held to a range instead of
    // one value: a grey of 0.6 passes, while a tinted or half-transparent dot fails. The scale has
    // to match as well, so a dot that is grey but still at its undrawn size does not count.
    const Color c = GameScene::ColorOf(dot);
    return GameScene::Pulsing(dot) && c.r == c.g && c.g == c.b && c.r >= 0.5f && c.r <= 0.7f &&
           c.a == 1.0f && dot->LocalScale() == kColorSize;
}

// Callers compare the result with the layer's dot count to show that the whole layer pulses, or
// with 0 to show that none of it does.
size_t CountHighlighted(const std::vector<Object*>& dots) {
    size_t n = 0;
    for (const Object* dot : dots) n += Highlighted(dot) ? 1 : 0;
    return n;
}

// Each channel is compared by itself, alpha included. The default of 0.03 is about 7.6 steps of an
// 8-bit channel, so a pixel 7 steps off still passes and one 8 steps off does not. That leaves
// room for rounding in the PNG and for blending at the dots.
bool Near(Color a, Color b, float tolerance = 0.03f) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance && std::abs(a.a - b.a) <= tolerance;
}

// The snapshot pixel where `world` lies, as the zoomed camera saw it.
Color SnapshotPixel(const Engine::Image& image, const GameScene& s, Vec3 world) {
    // The view size given here equals the snapshot's 250 by 250 pixels, so the projected point can
    // serve directly as a pixel index once its fraction is cut off. The camera is read as it
    // stands at the time of the call, so call this before a new level or a replay changes the
    // zoom. The point has to lie inside the view, because the index is not clamped.
    const Engine::Vec2 p = s.cam->WorldToView(world, {250.0f, 250.0f});
    const uint8_t* px = image.At(static_cast<int>(p.x), static_cast<int>(p.y));
    return {px[0] / 255.0f, px[1] / 255.0f, px[2] / 255.0f, px[3] / 255.0f};
}

// Follows one level in a single unbroken run, so every block starts from the state the block above
// left behind. Moving or adding frames in one place shifts the dot counts and the timing of the
// panel further down.
TEST_F(GameControllerTest, ALevelFromTheFirstPressToTheCompletionPanel) {
    GameScene s({PlayKit::FullLevel()}, 5);
    s.Frame();
    ASSERT_TRUE(s.placer->levelGo);
    EXPECT_TRUE(GameData::OpenApp());
    EXPECT_EQ(s.events->events, std::vector<std::string>{"LEVEL_PLAY_0001"});
    // The full level has five layers: 0 is the outline, 1 and 3 are filled by the player, and 2
    // and 4 are drawn by the game. The second entry of the controller's list therefore carries id
    // 3, not 1 or 2.
    ASSERT_EQ(s.game->layers.size(), 2u);  // the fill layers, auto-drawn ones left out
    EXPECT_EQ(s.game->layers[1]->id, 3);
    EXPECT_EQ(s.PenTint(), kBlack);
    EXPECT_FALSE(s.picker->ActiveSelf());

    // The outline: one dot per frame, the first on the frame after the press.
    s.Press();
    EXPECT_EQ(s.CountWithLook(0, kBorder, kBlack), 0u);
    s.Frame();
    EXPECT_EQ(s.CountWithLook(0, kBorder, kBlack), 1u);
    EXPECT_EQ(s.Pen()->WorldPosition(), s.Dots(0)[0]->WorldPosition());
    EXPECT_TRUE(s.Pen()->ActiveSelf());
    // One dot is already drawn, so eleven more frames make 12 of the 13. Stopping one short proves
    // that the layer sound and the stage change wait for the very last dot.
    s.Frames(11);
    EXPECT_EQ(s.CountWithLook(0, kBorder, kBlack), 12u);
    EXPECT_EQ(s.Played("done_layer"), 0u);
    EXPECT_EQ(s.PenTint(), kBlack);
    s.Frame();  // the last outline dot: the stage ends with the finger still down
    EXPECT_EQ(s.CountWithLook(0, kBorder, kBlack), 13u);
    EXPECT_EQ(s.Played("done_layer"), 1u);
    EXPECT_EQ(s.popupLabel->Text(), "Great!");
    EXPECT_EQ(s.game->stat, Stat::FillColor);
    EXPECT_FALSE(s.Pen()->ActiveSelf());

    // The first fill layer pulses grey, auto-draw layers show, the palette offers list 0.
    EXPECT_EQ(CountHighlighted(s.Dots(1)), s.Dots(1).size());
    // The two auto-drawn layers appear with different looks: layer 2 as white dots at fill size,
    // layer 4 as black dots at outline size.
    EXPECT_EQ(s.CountWithLook(2, kColorSize, kWhite), s.Dots(2).size());
    EXPECT_EQ(s.CountWithLook(4, kBorder, kBlack), s.Dots(4).size());
    EXPECT_TRUE(s.picker->ActiveSelf());
    for (int i = 0; i < 3; ++i) EXPECT_EQ(s.swatches[i]->color, PaletteColor(0, i));

    // Still holding: nothing is painted before a colour is picked.
    s.Frames(5);
    // The finger is lifted and set down again so that both a hold carried over from the outline
    // and a fresh press are shown to paint nothing while a colour is awaited.
    s.Release();
    s.Press();
    s.Frames(3);
    s.Release();
    EXPECT_EQ(CountHighlighted(s.Dots(1)), s.Dots(1).size());

    // A swatch tap hides the palette, clears the highlight and colours the pen; no paint yet.
    s.TapSwatch(1);
    EXPECT_FALSE(s.picker->ActiveSelf());
    EXPECT_EQ(s.PenTint(), PaletteColor(0, 1));
    for (const Object* dot : s.Dots(1)) {
        EXPECT_EQ(GameScene::ColorOf(dot), kInvisible);
        EXPECT_FALSE(GameScene::Pulsing(dot));
    }
    // Picking a colour also changes the timer's period from the drawing one to the painting one.
    // Undo back to the outline has to reverse this, which a later test checks.
    EXPECT_EQ(s.game->RepeatTime(), s.game->colorTime);

    // Painting the layer; the next layer asks for its own pick from list 1.
    EXPECT_EQ(s.TraceCurrent(), 5);
    EXPECT_EQ(s.CountWithLook(1, kColorSize, PaletteColor(0, 1)), s.Dots(1).size());
    EXPECT_EQ(s.Played("done_layer"), 2u);
    EXPECT_TRUE(s.picker->ActiveSelf());
    for (int i = 0; i < 3; ++i) EXPECT_EQ(s.swatches[i]->color, PaletteColor(1, i));
    EXPECT_EQ(CountHighlighted(s.Dots(3)), s.Dots(3).size());
    EXPECT_EQ(s.PenTint(), PaletteColor(0, 1));  // kept until the next pick

    s.TapSwatch(2);
    EXPECT_EQ(s.TraceCurrent(), 5);
    EXPECT_EQ(s.CountWithLook(3, kColorSize, PaletteColor(1, 2)), s.Dots(3).size());
    EXPECT_TRUE(s.game->win);
    EXPECT_EQ(s.Played("complete"), 1u);

    // After completion no press is read; the panel comes 1.5 s after the last dot.
    s.Press();
    s.Frames(3);
    s.Release();
    EXPECT_EQ(s.game->stat, Stat::FillColor);
    EXPECT_FALSE(s.panelWin->GetObject().ActiveSelf());
    // The two waits bracket the delay: at about 1.4 s the panel must still be hidden, and ten
    // frames later it must be up. The frames spent on the ignored press above count towards the
    // same delay.
    s.Frames(80);  // about 1.4 s since the last dot
    EXPECT_FALSE(s.panelWin->GetObject().ActiveSelf());
    s.Frames(10);
    EXPECT_TRUE(s.panelWin->GetObject().ActiveSelf());
    // Completion has already moved the saved level on to 2, yet the win event and the snapshot
    // file below still carry the number of the level that was played, 1.
    EXPECT_EQ(GameData::Level(), 2);
    EXPECT_EQ(GameData::Coin(), 10);
    EXPECT_EQ(s.events->events.back(), "LEVEL_WIN_0001");

    // The zoomed picture is the level's snapshot.
    EXPECT_FLOAT_EQ(s.cam->orthographicSize, 2.5f);
    const std::filesystem::path file = dataDir / "level_1.png";
    ASSERT_TRUE(std::filesystem::exists(file));
    const Engine::Image image = Engine::ReadPngFile(file.string());
    EXPECT_EQ(image.width, 250);
    EXPECT_EQ(image.height, 250);
    EXPECT_TRUE(Near(SnapshotPixel(image, s, s.Dots(0)[6]->WorldPosition()), kBlack));
    EXPECT_TRUE(Near(SnapshotPixel(image, s, s.Dots(3)[2]->WorldPosition()), PaletteColor(1, 2)));
    EXPECT_TRUE(Near(SnapshotPixel(image, s, {0.6f, 0.5f, 0.0f}), kWhite));
    EXPECT_TRUE(Data::Library::Instance()->S(1));
}

// Finishes the outline of the full level and picks swatch `swatch` for the first fill layer.
void ToFirstFillLayer(GameScene& s, int swatch = 0) {
    // Needs a loaded level, so run one frame before calling. The trace has to come first, because
    // the palette is hidden until the outline is complete and there would be no swatch to tap.
    s.TraceCurrent();
    s.TapSwatch(swatch);
}

TEST_F(GameControllerTest, TheDrawingTimerAddsOneDotPerTickBesideOnePerFrame) {
    // Every second frame of 1/16 s, authored before the controller wakes.
    GameScene s(
        {PlayKit::FullLevel()}, 5, 2, [](GameScene& g) { g.game->drawTime = 0.125f; },
        GameScene::Parts::Play);
    // Both times are powers of two, so they add up without rounding and a tick falls on exactly
    // every second frame. The load frame takes the first tick and the press frame has none; of the
    // four frames after it, the first and third tick, which gives 4 + 2 = 6 dots.
    constexpr float dt = 0.0625f;
    s.Frame(dt);  // LoadLevel; the timer's first tick finds no finger
    s.Press(GameScene::kPicture, dt);
    EXPECT_EQ(s.CountWithLook(0, kBorder, kBlack), 0u);
    s.Frames(4, dt);
    EXPECT_EQ(s.CountWithLook(0, kBorder, kBlack), 6u);  // 4 frames and 2 ticks
    // Drawn in order: the first six dots, the pen on the last of them.
    for (size_t k = 0; k < 6; ++k) EXPECT_EQ(GameScene::ColorOf(s.Dots(0)[k]), kBlack) << k;
    EXPECT_EQ(s.Pen()->WorldPosition(), s.Dots(0)[5]->WorldPosition());
}

// Progress belongs to the layer and not to the press. Four frames and the release frame draw 5
// dots, ten idle frames add none, and the next press goes on with the dot at index 5. One more
// frame and then seven bring the count from 5 to 13.
TEST_F(GameControllerTest, LiftingMidStrokeContinuesFromTheNextUndrawnDot) {
    GameScene s({PlayKit::FullLevel()}, 5, 2, nullptr, GameScene::Parts::Play);
    s.Frame();
    s.Press();
    s.Frames(4);
    s.Release();  // this frame still draws the fifth dot, then the press ends
    EXPECT_EQ(s.CountWithLook(0, kBorder, kBlack), 5u);
    EXPECT_FALSE(s.Pen()->ActiveSelf());
    EXPECT_FALSE(s.drawing->Enabled());
    s.Frames(10);
    EXPECT_EQ(s.CountWithLook(0, kBorder, kBlack), 5u);
    s.Press();
    s.Frame();
    EXPECT_EQ(s.CountWithLook(0, kBorder, kBlack), 6u);
    EXPECT_EQ(GameScene::ColorOf(s.Dots(0)[5]), kBlack);
    EXPECT_EQ(s.Pen()->WorldPosition(), s.Dots(0)[5]->WorldPosition());
    EXPECT_TRUE(s.drawing->Enabled());
    s.Frames(7);
    EXPECT_EQ(s.CountWithLook(0, kBorder, kBlack), 13u);
    EXPECT_EQ(s.Played("done_layer"), 1u);
}

TEST_F(GameControllerTest, APressThatStartsOnAWidgetNeverDraws) {
    GameScene s({PlayKit::FullLevel()}, 5);
    s.Frame();
    s.Press(GameScene::kBlockerAt);
    EXPECT_TRUE(s.game->ignoreMouse);
    // The finger slides from the widget onto the picture without being lifted. The ignore flag
    // clears during the hold, yet no dot may appear, so a cleared flag alone must not be enough to
    // start drawing: the press itself has to begin on the picture.
    s.world.GetInput().PushPointerMove(s.Pointer(GameScene::kPicture));
    s.Frames(10);
    EXPECT_FALSE(s.game->ignoreMouse);
    EXPECT_EQ(s.CountWithLook(0, kBorder, kBlack), 0u);
    s.Release();
    EXPECT_EQ(s.CountWithLook(0, kBorder, kBlack), 0u);
}

TEST_F(GameControllerTest, AFingerLiftedOverAWidgetEndsThePress) {
    GameScene s({PlayKit::FullLevel()}, 5);
    s.Frame();
    s.Press();
    s.Frames(3);
    s.world.GetInput().PushPointerMove(s.Pointer(GameScene::kBlockerAt));
    s.Frame();
    s.Release(GameScene::kBlockerAt);
    // The count is taken after the release and used as the baseline, so the test does not depend
    // on how many dots were drawn while the finger was moving to the widget. What matters is that
    // moving back over the picture with the finger up adds nothing.
    const size_t drawn = s.CountWithLook(0, kBorder, kBlack);
    EXPECT_FALSE(s.game->isTapping);
    EXPECT_FALSE(s.drawing->Enabled());
    EXPECT_FALSE(s.Pen()->ActiveSelf());
    s.world.GetInput().PushPointerMove(s.Pointer(GameScene::kPicture));
    s.Frames(5);
    EXPECT_EQ(s.CountWithLook(0, kBorder, kBlack), drawn);
}

// Every outline dot undrawn: the guide colour at every sixth place, invisible elsewhere.
void ExpectOutlineUndrawn(const GameScene& s) {
    const auto dots = s.Dots(0);
    // With the full level's 13 dots, the guide colour falls on indices 0, 6 and 12, so the first
    // and last dots are both marked.
    for (size_t k = 0; k < dots.size(); ++k) {
        EXPECT_EQ(dots[k]->LocalScale(), kUndoScale) << k;
        EXPECT_EQ(GameScene::ColorOf(dots[k]), k % 6 == 0 ? kGuide : kInvisible) << k;
    }
}

void ExpectAutoDrawHidden(const GameScene& s) {
    // Hidden auto-drawn dots go back to a scale of one, unlike undone outline and fill dots, which
    // take the undo scale.
    for (size_t layer : {2u, 4u})
        EXPECT_EQ(s.CountWithLook(layer, Vec3::One(), kInvisible), s.Dots(layer).size());
}

// Undo here is not one dot or one stroke back: 5 of 13 dots are drawn when it is called, and
// afterwards all 13 are left to draw. The colour and the palette are untouched because no fill
// layer has been reached.
TEST_F(GameControllerTest, UndoInTheOutlineStageUndrawsTheWholeOutline) {
    GameScene s({PlayKit::FullLevel()}, 5);
    s.Frame();
    s.Press();
    s.Frames(5);
    s.Release();
    s.game->BackStep();
    ExpectOutlineUndrawn(s);
    EXPECT_EQ(s.game->DotsLeft(), 13u);
    EXPECT_EQ(s.PenTint(), kBlack);
    EXPECT_FALSE(s.picker->ActiveSelf());
    // The restarted timer ticks in the next frame, the press frame: one dot comes early.
    EXPECT_EQ(s.TraceCurrent(), 12);
    EXPECT_EQ(s.CountWithLook(0, kBorder, kBlack), 13u);
}

// Tries the same step back twice, first while the layer still waits for a colour and then after
// part of it has been painted. The fill layer ends up differently: its highlight is removed in the
// first case, but paint already laid down stays in the second.
TEST_F(GameControllerTest, UndoFromTheFirstFillLayerReturnsToTheOutline) {
    GameScene s({PlayKit::FullLevel()}, 5);
    s.Frame();
    s.TraceCurrent();
    ASSERT_TRUE(s.picker->ActiveSelf());
    s.game->BackStep();  // while the layer waits for a colour
    EXPECT_EQ(s.game->stat, Stat::Draw);
    ExpectOutlineUndrawn(s);
    ExpectAutoDrawHidden(s);
    for (const Object* dot : s.Dots(1)) {
        // The waiting layer keeps the highlight's 0.5 grey and loses its alpha, and its pulse must
        // have stopped too, or the animation would write a visible colour again.
        EXPECT_EQ(GameScene::ColorOf(dot), (Color{0.5f, 0.5f, 0.5f, 0.0f}));
        EXPECT_FALSE(GameScene::Pulsing(dot));
    }
    EXPECT_FALSE(s.picker->ActiveSelf());
    EXPECT_EQ(s.game->RepeatTime(), s.game->drawTime);

    // Traced again (the restarted timer's tick in the press frame draws the first dot), the
    // first fill layer is highlighted and offered list 0 again.
    EXPECT_EQ(s.TraceCurrent(), 12);
    EXPECT_EQ(CountHighlighted(s.Dots(1)), s.Dots(1).size());
    EXPECT_TRUE(s.picker->ActiveSelf());
    EXPECT_EQ(s.swatches[0]->color, PaletteColor(0, 0));

    // After a pick and some paint: the pen goes back to black, the layer's paint stays.
    s.TapSwatch(2);
    s.Press();
    s.Frames(2);
    s.Release();
    s.game->BackStep();
    EXPECT_EQ(s.game->stat, Stat::Draw);
    EXPECT_EQ(s.PenTint(), kBlack);
    ExpectOutlineUndrawn(s);
    // Two frames of holding and the release frame, which still draws, make 3 painted dots.
    EXPECT_EQ(s.CountWithLook(1, kColorSize, PaletteColor(0, 2)), 3u);
}

// Stepping back from the second fill layer clears the first one's paint and offers list 0 again,
// while the outline stays. The earlier choice was swatch 1 and the new one is swatch 0, so the
// final check cannot pass on paint left over from the first round.
TEST_F(GameControllerTest, UndoFromALaterFillLayerOffersThePreviousLayerAgain) {
    GameScene s({PlayKit::FullLevel()}, 5);
    s.Frame();
    ToFirstFillLayer(s, 1);
    s.TraceCurrent();
    ASSERT_EQ(s.swatches[0]->color, PaletteColor(1, 0));
    s.game->BackStep();
    EXPECT_EQ(s.game->stat, Stat::FillColor);
    EXPECT_EQ(s.CountWithLook(1, kUndoScale, kInvisible), s.Dots(1).size());
    EXPECT_EQ(s.CountWithLook(0, kBorder, kBlack), 13u);  // the outline stays traced
    EXPECT_TRUE(s.picker->ActiveSelf());
    for (int i = 0; i < 3; ++i) EXPECT_EQ(s.swatches[i]->color, PaletteColor(0, i));
    // No highlight this time, and nothing is painted until a new pick.
    EXPECT_EQ(CountHighlighted(s.Dots(1)), 0u);
    // The layer had a colour before the undo, so this press shows that the old pick has been
    // dropped and is not used again.
    s.Press();
    s.Frames(3);
    s.Release();
    EXPECT_EQ(s.CountWithLook(1, kUndoScale, kInvisible), s.Dots(1).size());
    s.TapSwatch(0);
    EXPECT_EQ(s.TraceCurrent(), 5);
    EXPECT_EQ(s.CountWithLook(1, kColorSize, PaletteColor(0, 0)), s.Dots(1).size());
    EXPECT_EQ(s.swatches[0]->color, PaletteColor(1, 0));
}

// Once the level is won, undo has nothing to take back. The delayed snapshot is written after the
// undo call, so it is read as well: paint removed in between would be missing from the saved
// picture.
TEST_F(GameControllerTest, UndoDuringCompletionKeepsTheFinishedPicture) {
    GameScene s({PlayKit::FullLevel()}, 5);
    s.Frame();
    ToFirstFillLayer(s, 0);
    s.TraceCurrent();
    s.TapSwatch(0);
    s.TraceCurrent();
    ASSERT_TRUE(s.game->win);
    s.game->BackStep();
    EXPECT_EQ(s.CountWithLook(3, kColorSize, PaletteColor(1, 0)), s.Dots(3).size());
    EXPECT_FALSE(s.picker->ActiveSelf());
    s.Frames(100);
    const Engine::Image image = Engine::ReadPngFile((dataDir / "level_1.png").string());
    EXPECT_TRUE(Near(SnapshotPixel(image, s, s.Dots(3)[0]->WorldPosition()), PaletteColor(1, 0)));
}

// With no fill layer and no colour lists, the end of the outline is also the end of the level. The
// layer sound and the completion sound are each expected once, and the palette must not flash up
// on the way.
TEST_F(GameControllerTest, ALevelWithoutFillLayersCompletesAfterItsOutline) {
    std::vector<PlayKit::LayerPaths> layers(1);
    layers[0].paths.push_back(PlayKit::Line(0.0f, 0.5f, 0.0f));
    GameScene s({PlayKit::MakeLevel(std::move(layers), 0)}, 5);
    s.Frame();
    EXPECT_EQ(s.TraceCurrent(), static_cast<int>(s.Dots(0).size()));
    EXPECT_TRUE(s.game->win);
    EXPECT_FALSE(s.picker->ActiveSelf());
    EXPECT_EQ(s.Played("done_layer"), 1u);
    EXPECT_EQ(s.Played("complete"), 1u);
    s.Frames(95);
    EXPECT_TRUE(s.panelWin->GetObject().ActiveSelf());
    EXPECT_FALSE(s.picker->ActiveSelf());
}

// A small picture off to the side of the view still fills most of its snapshot, centred;
// the player's view is left as the zoom made it.
TEST_F(GameControllerTest, TheSnapshotFramesThePictureCentred) {
    // Two outline strokes one unit apart and a fill stroke halfway between them sit at x from 2 to
    // 3, well to the right of the view's centre. Centring in the file must therefore come from the
    // snapshot's own framing.
    std::vector<PlayKit::LayerPaths> layers(2);
    layers[0].paths.push_back(PlayKit::Line(2.0f, 3.0f, -1.0f));
    layers[0].paths.push_back(PlayKit::Line(2.0f, 3.0f, 0.0f));
    layers[1].paths.push_back(PlayKit::Line(2.0f, 3.0f, -0.5f, true));
    GameScene s({PlayKit::MakeLevel(std::move(layers), 1)}, 5);
    s.Frame();
    s.TraceCurrent();
    s.TapSwatch(0);
    s.TraceCurrent();
    ASSERT_TRUE(s.game->win);
    s.Frames(100);
    EXPECT_FLOAT_EQ(s.cam->orthographicSize, 2.5f);
    // The camera's position and size are checked after the snapshot has been taken, so framing the
    // picture must not leave the player's view moved.
    EXPECT_EQ(s.cam->GetObject().WorldPosition().x, 0.6f);
    const Engine::Image image = Engine::ReadPngFile((dataDir / "level_1.png").string());
    // The bounds start inverted, so the first dark pixel sets all four. If no pixel is dark,
    // bottom stays at -1 and the assertion after the loops stops the test before the sizes are
    // compared.
    int top = image.height, bottom = -1, left = image.width, right = -1;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            if (image.At(x, y)[0] < 200)  // anything but the white paper
                top = std::min(top, y), bottom = std::max(bottom, y), left = std::min(left, x),
                right = std::max(right, x);
    ASSERT_GE(bottom, 0);
    // The outlines bound it from above and below: 85% of 250 pixels, give or take the dots'
    // soft rims.
    EXPECT_NEAR(bottom - top + 1, 212, 8);
    // The middle of pixels 0 to 249 is 124.5. A picture from row 19 to row 230, for example, is
    // 212 rows high and has its middle at exactly that value.
    EXPECT_NEAR((top + bottom) / 2.0, 124.5, 3.0);
    EXPECT_NEAR((left + right) / 2.0, 124.5, 3.0);
}

// The missing outline counts as a finished layer, so loading goes straight to the colour pick with
// the usual sound and praise. The five further frames make sure this happens once and is not
// repeated while the level waits.
TEST_F(GameControllerTest, ALevelWithoutOutlinesWaitsForAColourOnTheFirstFrame) {
    std::vector<PlayKit::LayerPaths> layers(1);
    layers[0].paths.push_back(PlayKit::Line(0.0f, 1.0f, 1.0f, true));
    GameScene s({PlayKit::MakeLevel(std::move(layers), 1)}, 5);
    s.Frame();
    EXPECT_EQ(s.Played("done_layer"), 1u);
    EXPECT_EQ(s.popupLabel->Text(), "Great!");
    EXPECT_EQ(s.game->stat, Stat::FillColor);
    EXPECT_TRUE(s.picker->ActiveSelf());
    EXPECT_EQ(CountHighlighted(s.Dots(0)), s.Dots(0).size());
    s.Frames(5);
    EXPECT_EQ(s.Played("done_layer"), 1u);
    s.TapSwatch(1);
    EXPECT_EQ(s.TraceCurrent(), 5);
    EXPECT_TRUE(s.game->win);
}

TEST_F(GameControllerTest, PastThePlayableLimitTheComingSoonPanelShows) {
    struct Case {
        const char* name;
        int saved;
        int totalLevel;
        int catalogue;
    };
    // The limit is the smaller of the total and the catalogue size. In the first case level 3 is
    // above min(2, 5) = 2; in the second, level 2 is above min(5, 1) = 1.
    for (const Case& c : {Case{"above totalLevel", 3, 2, 5}, Case{"catalogue shorter", 2, 5, 1}}) {
        SCOPED_TRACE(c.name);
        GameData::SetLevel(c.saved);
        std::vector<std::shared_ptr<Data::LevelDataInfo>> levels;
        for (int i = 0; i < c.catalogue; ++i) levels.push_back(PlayKit::FullLevel());
        GameScene s(std::move(levels), c.totalLevel);
        s.Frame();
        EXPECT_TRUE(s.comingSoon->ActiveSelf());
        EXPECT_FALSE(s.placer->levelGo);
        EXPECT_TRUE(s.events->events.empty());
        // Press and undo are tried with no level loaded, so both must cope with an empty set of
        // layers and dots.
        s.Press();
        s.Frames(3);
        s.Release();
        s.game->BackStep();
        EXPECT_EQ(s.game->DotsLeft(), 0u);
        EXPECT_EQ(s.Played("done_layer"), 0u);
    }
}

// A saved number below 1 is raised to 1 for play, but the stored value is left alone. The smallest
// 32-bit integer is included because subtracting 1 from it to form an index would overflow, so the
// limit has to be applied before such arithmetic.
TEST_F(GameControllerTest, ASavedLevelBelowTheFirstPlaysTheFirstAndStaysStored) {
    for (const int saved : {0, -5, INT32_MIN}) {
        SCOPED_TRACE(saved);
        GameData::SetLevel(saved);
        GameScene s({PlayKit::FullLevel(), PlayKit::FullLevel()}, 2);
        s.Frame();
        EXPECT_TRUE(s.game->InPlay());
        EXPECT_EQ(s.game->CurrentLevel(), 1);
        EXPECT_FALSE(s.comingSoon->ActiveSelf());
        EXPECT_EQ(GameData::Level(), saved);
    }
}

TEST_F(GameControllerTest, AnUnbuildableLevelShowsComingSoonAndIgnoresUndo) {
    // Two fill layers but a palette of one colour list.
    std::vector<PlayKit::LayerPaths> layers(3);
    layers[0].paths.push_back(PlayKit::Line(0.0f, 0.5f, 0.0f));
    layers[1].paths.push_back(PlayKit::Line(0.0f, 1.0f, 1.0f, true));
    layers[2].paths.push_back(PlayKit::Line(0.0f, 1.0f, 2.0f, true));
    GameScene s({PlayKit::FullLevel(), PlayKit::MakeLevel(std::move(layers), 1)}, 5);
    // The level number is read on the first frame, when the level loads, so it can still be set
    // after the scene is built.
    GameData::SetLevel(2);
    s.Frame();
    EXPECT_TRUE(s.comingSoon->ActiveSelf());
    EXPECT_FALSE(s.placer->levelGo);
    // A level that cannot be built ends like one past the limit, with the panel and no play event,
    // but it also logs one error that tells the two apart.
    EXPECT_EQ(ErrorsContaining("colour lists"), 1u);
    s.game->BackStep();
    s.Press();
    s.Frames(3);
    EXPECT_EQ(s.Played("done_layer"), 0u);
    EXPECT_TRUE(s.events->events.empty());
}

// Loads another level inside the 1.5 s between the last dot and the panel. The 120 frames that
// follow outlast that delay, so a completion left pending would show its panel, write the snapshot
// of level 1 and zoom the camera, and each of these is checked.
TEST_F(GameControllerTest, ANewLevelCancelsAPendingCompletion) {
    GameScene s({PlayKit::FullLevel(), PlayKit::FullLevel()}, 5);
    s.Frame();
    ToFirstFillLayer(s);
    s.TraceCurrent();
    s.TapSwatch(0);
    s.TraceCurrent();
    ASSERT_TRUE(s.game->win);
    GameData::SetLevel(2);  // as the quick-level controls do
    s.game->LoadLevel();
    EXPECT_FALSE(s.game->win);
    s.Frames(120);
    EXPECT_FALSE(s.panelWin->GetObject().ActiveSelf());
    EXPECT_EQ(GameData::Level(), 2);
    // Earned when the level completed; the panel that never came pays nothing more.
    EXPECT_EQ(GameData::Coin(), 10);
    EXPECT_FALSE(std::filesystem::exists(dataDir / "level_1.png"));
    EXPECT_FLOAT_EQ(s.cam->orthographicSize, 3.0f);
}

TEST_F(GameControllerTest, APenWithoutTemplateDrawsWithPenZero) {
    GameData::SetPen(7);
    GameScene s({PlayKit::FullLevel()}, 5, 2, nullptr, GameScene::Parts::Play);
    s.Frame();
    ASSERT_NE(s.Pen(), nullptr);
    EXPECT_EQ(s.Pen()->Name(), "pen_0");
    EXPECT_EQ(ErrorsContaining("no template for pen 7"), 1u);
    // The fallback applies to the scene and not to the save: pen 7 stays selected although pen 0
    // is drawn.
    EXPECT_EQ(GameData::Pen(), 7);

    GameData::SetPen(1);
    s.game->LoadLevel();
    s.Frame();
    EXPECT_EQ(s.Pen()->Name(), "pen_1");
    // Loading a level replaces the pen, and the one from the earlier load must no longer be
    // active, or two pens would be found here.
    EXPECT_EQ(s.world.FindAllActive<Item::Pen>().size(), 1u);
}

TEST_F(GameControllerTest, AReplayInTheSameSceneSavesOneSnapshotPerCompletion) {
    GameScene s({PlayKit::FullLevel()}, 5);
    // Plays a loaded level to its end and waits past the panel's delay. The same swatch index is
    // used for both fill layers, which gives two different colours because each layer has its own
    // list.
    const auto playLevel = [&](int swatch) {
        ToFirstFillLayer(s, swatch);
        s.TraceCurrent();
        s.TapSwatch(swatch);
        s.TraceCurrent();
        s.Frames(100);
    };
    s.Frame();
    playLevel(0);
    ASSERT_TRUE(s.panelWin->GetObject().ActiveSelf());
    EXPECT_EQ(InfosContaining("level_1.png"), 1u);

    // Winning had moved the saved level to 2, so replay has to set it back to 1 as well as clear
    // the win and the zoom.
    s.panelWin->OnReplayButton();
    EXPECT_EQ(GameData::Level(), 1);
    EXPECT_FALSE(s.game->win);
    EXPECT_FLOAT_EQ(s.cam->orthographicSize, 3.0f);
    s.Frame();
    playLevel(2);
    EXPECT_EQ(InfosContaining("level_1.png"), 2u);
    // The replay loads the level before it reports itself, so the second play event comes ahead of
    // the replay event.
    EXPECT_EQ(s.events->events,
              (std::vector<std::string>{"LEVEL_PLAY_0001", "LEVEL_WIN_0001", "LEVEL_PLAY_0001",
                                        "LEVEL_REPLAY_0001", "LEVEL_WIN_0001"}));
    EXPECT_EQ(GameData::Coin(), 20);

    // The library holds the new picture.
    const Engine::Sprite picture = Data::Library::Instance()->S(1);
    ASSERT_TRUE(picture);
    const Engine::Image image = picture.ToImage();
    // The second round used swatch 2 where the first used swatch 0, so a stale picture kept by the
    // library would show the wrong colour here.
    EXPECT_TRUE(Near(SnapshotPixel(image, s, s.Dots(3)[1]->WorldPosition()), PaletteColor(1, 2)));
}

TEST_F(GameControllerTest, AShortColourListHidesTheSwatchesItHasNoColourFor) {
    std::vector<PlayKit::LayerPaths> layers(1);
    layers[0].paths.push_back(PlayKit::Line(0.0f, 1.0f, 1.0f, true));
    // The palette has one list of two colours for three swatches. The third is hidden, and the
    // other two must go on working.
    GameScene s({PlayKit::MakeLevel(std::move(layers), 1, 2)}, 5);
    s.Frame();
    ASSERT_TRUE(s.picker->ActiveSelf());
    EXPECT_TRUE(s.swatches[0]->GetObject().ActiveSelf());
    EXPECT_TRUE(s.swatches[1]->GetObject().ActiveSelf());
    EXPECT_FALSE(s.swatches[2]->GetObject().ActiveSelf());
    s.TapSwatch(1);
    EXPECT_EQ(s.TraceCurrent(), 5);
    EXPECT_EQ(s.CountWithLook(0, kColorSize, PaletteColor(0, 1)), s.Dots(0).size());
}

TEST_F(GameControllerTest, SwatchesKeepTheirColourWhileTouchedAndOnlyThePenTipTakesIt) {
    GameScene s({PlayKit::FullLevel()}, 5);
    s.Frame();
    s.TraceCurrent();
    const Engine::Button& button = *s.swatches[1]->button;
    // The button's three state colours are all set to the palette colour, so hovering or pressing
    // never shows a shade the player would not get.
    EXPECT_EQ(button.normalColor, PaletteColor(0, 1));
    EXPECT_EQ(button.hoverColor, PaletteColor(0, 1));
    EXPECT_EQ(button.pressedColor, PaletteColor(0, 1));
    s.Press(s.SwatchAt(1));
    EXPECT_EQ(button.GetState(), Engine::Button::State::Pressed);
    EXPECT_EQ(s.swatches[1]->GetObject().Get<Engine::SpriteWidget>()->stateTint,
              PaletteColor(0, 1));
    s.Release(s.SwatchAt(1));
    EXPECT_EQ(s.PenTint(), PaletteColor(0, 1));
    EXPECT_EQ(s.PenBody(), (Color{0.9f, 0.8f, 0.7f, 1.0f}));
}

TEST_F(GameControllerTest, AStoreReviewIsAskedAfterTheListedLevelsOnly) {
    // Level 4 is on the review list and level 5 is not. The levels are a single short outline
    // each, so one trace wins them, and the count is read right after the win without waiting for
    // the panel.
    for (const auto& [level, requests] : {std::pair{4, 1}, std::pair{5, 0}}) {
        SCOPED_TRACE(level);
        GameData::SetLevel(level);
        std::vector<std::shared_ptr<Data::LevelDataInfo>> levels;
        for (int i = 0; i < 5; ++i) {
            std::vector<PlayKit::LayerPaths> layers(1);
            layers[0].paths.push_back(PlayKit::Line(0.0f, 0.3f, 0.0f));
            levels.push_back(PlayKit::MakeLevel(std::move(layers), 0));
        }
        GameScene s(std::move(levels), 5);
        s.world.CreateObject("AdsManager").Add<PluginManager::AdsManager>();
        s.world.CreateObject("InAppReview").Add<Controller::InAppReview>();
        s.Frame();
        s.TraceCurrent();
        ASSERT_TRUE(s.game->win);
        EXPECT_EQ(s.review->requests, requests);
    }
}

}  // namespace

// The controller with no screen built: what it announces, in the order it happens.
class GameControllerAloneTest : public PlayKit::SceneTest {
protected:
    // The switch has no default case, so a compiler that warns about unhandled enum values points
    // out a stage added later. The question mark after it is reached just for a value outside the
    // listed ones.
    static const char* Name(Controller::Stage stage) {
        switch (stage) {
            case Controller::Stage::None:
                return "none";
            case Controller::Stage::Outline:
                return "outline";
            case Controller::Stage::Drawing:
                return "drawing";
            case Controller::Stage::AwaitingColour:
                return "awaiting colour";
            case Controller::Stage::ColourChosen:
                return "colour chosen";
            case Controller::Stage::Painting:
                return "painting";
            case Controller::Stage::Complete:
                return "complete";
            case Controller::Stage::ComingSoon:
                return "coming soon";
        }
        return "?";
    }
    // Every announcement of `game`, as "what level/colour list" lines.
    void Listen(Controller::GameController& game) {
        // The listeners copy these helpers, and this one holds a pointer to the fixture, so the
        // game must not outlive it; a scene local to the test body is destroyed first. Attach
        // before the first frame, or the loading lines are missed, and attach once per game, or
        // every line is heard twice.
        const auto say = [this](std::string line) { heard.push_back(std::move(line)); };
        const auto n = [](int v) { return std::to_string(v); };
        game.stageChanged.Add([=](Controller::Stage st) { say(Name(st)); });
        game.levelLoading.Add([=](int level) { say("loading " + n(level)); });
        game.levelLoaded.Add([=](int level) { say("loaded " + n(level)); });
        game.layerDone.Add([=] { say("layer done"); });
        game.colourNeeded.Add([=](int level, int id) { say("colour " + n(level) + "/" + n(id)); });
        game.colourDropped.Add([=] { say("colour dropped"); });
        game.completed.Add([=](int level) { say("completed " + n(level)); });
        game.won.Add([=](int level) { say("won " + n(level)); });
        game.comingSoon.Add([=] { say("nothing left"); });
    }
    // Hands over the lines and leaves the list empty, so each expectation sees just what was
    // announced since the last call. Calling it and dropping the result skips a stretch that is of
    // no interest.
    std::vector<std::string> Heard() { return std::exchange(heard, {}); }

    std::vector<std::string> heard;
};

TEST_F(GameControllerAloneTest, ALevelIsAnnouncedStepByStepWithNoScreen) {
    GameScene s({PlayKit::FullLevel()}, 5, 2, nullptr, GameScene::Parts::Play);
    ASSERT_EQ(s.ui, nullptr);
    ASSERT_EQ(Controller::UI::Instance.Get(), nullptr);
    Listen(*s.game);
    using V = std::vector<std::string>;

    s.Frame();
    // The stage is already set when the loaded line arrives, so a listener to that event can rely
    // on the current stage.
    EXPECT_EQ(Heard(), (V{"loading 1", "outline", "loaded 1"}));
    EXPECT_EQ(s.events->events, V{"LEVEL_PLAY_0001"}) << "the author's listener reports it";

    // A finished layer ends the press before it asks for a colour.
    s.TraceCurrent();
    // Pressing moves the stage from outline to drawing, and ending the press moves it back. That
    // is why outline appears a second time before the layer is reported as done.
    EXPECT_EQ(Heard(), (V{"drawing", "outline", "layer done", "awaiting colour", "colour 1/0"}));
    EXPECT_EQ(s.Played("done_layer"), 1u);
    s.game->PickColor(PaletteColor(0, 1));
    s.TraceCurrent();
    EXPECT_EQ(Heard(), (V{"colour chosen", "painting", "colour chosen", "layer done",
                          "awaiting colour", "colour 1/1"}));

    // Undo offers the first fill layer again, then goes back to the outline.
    s.game->BackStep();
    // No stage line comes with this undo, because the controller was already awaiting a colour;
    // what changes is the list on offer, from 1 back to 0.
    EXPECT_EQ(Heard(), V{"colour 1/0"});
    s.game->BackStep();
    EXPECT_EQ(Heard(), (V{"outline", "colour dropped"}));
    EXPECT_EQ(s.game->stat, Stat::Draw);

    s.TraceCurrent();
    Heard();
    for (int swatch : {0, 2}) {
        s.game->PickColor(PaletteColor(0, swatch));
        s.TraceCurrent();
    }
    const V last = Heard();
    // Stops the test if fewer than two lines came, since stepping two back from the end of a
    // shorter vector would be undefined.
    ASSERT_GE(last.size(), 2u);
    EXPECT_EQ(V(last.end() - 2, last.end()), (V{"complete", "completed 1"}));
    EXPECT_EQ(GameData::Level(), 2) << "saved by the author's listener at completion";
    // Completion is announced with the last dot and the win after the delay, so the extra tenth of
    // a second carries the clock safely past it.
    s.Seconds(Controller::GameController::kWinDelay + 0.1f);
    EXPECT_EQ(Heard(), V{"won 1"});
    EXPECT_EQ(s.Played("complete"), 1u);
}

TEST_F(GameControllerAloneTest, PastTheLastPlayableLevelComingSoonIsAnnounced) {
    GameData::SetLevel(3);
    GameScene s({PlayKit::FullLevel(), PlayKit::FullLevel()}, 2, 2, nullptr,
                GameScene::Parts::Play);
    Listen(*s.game);
    s.Frame();
    EXPECT_EQ(Heard(), (std::vector<std::string>{"coming soon", "nothing left"}));
    EXPECT_EQ(s.game->CurrentStage(), Controller::Stage::ComingSoon);
    // Undo and further frames must stay silent here, so listeners hear the end of the levels once
    // and not on each frame.
    s.game->BackStep();
    s.Frames(2);
    EXPECT_TRUE(Heard().empty());
}
