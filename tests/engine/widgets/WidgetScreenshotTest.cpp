/*
 * Builds a full screen of widgets, runs it through world steps and saves the canvas as PNG files.
 * The constructor of TestScreen loads art, text and rigs and then has the world run Build, which
 * places the widgets through small helpers that return each new one for further setup. The tests
 * queue input or advance time with Step, then call Save, which reads back what the canvas holds.
 * The pictures are not compared with anything here; the assertions cover the typed value, two
 * anchored positions and the start of each animation.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>

#include "app/Content.h"
#include "backends/sdl/SdlTextRenderer.h"
#include "platform/animation.h"
#include "platform/art.h"
#include "platform/engine/Math.h"
#include "platform/engine/World.h"
#include "platform/localisation.h"
#include "platform/render/Camera.h"
#include "platform/render/Png.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Sprite.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/Layout.h"
#include "platform/widgets/ScrollView.h"
#include "platform/widgets/SpriteWidget.h"
#include "platform/widgets/TextInput.h"
#include "platform/widgets/Toggle.h"
#include "platform/widgets/Widget.h"

namespace {

using namespace Engine;

// Builds a screen with every widget kind, the way a scene author would.
class TestScreen {
public:
    explicit TestScreen(World& w) : world(w) {
        // Everything Build refers to by name is loaded first: sprites into the atlas, then the
        // text renderer, the texts and rigs, and the language that the terms are shown in.
        RenderSystem& render = world.GetSystem<RenderSystem>();
        LoadArtFolder(std::string(INKDOTS_CONTENT_DIR) + "/ui", render.GetAtlas());
        LoadArtFolder(std::string(INKDOTS_CONTENT_DIR) + "/pens", render.GetAtlas());
        world.GetSystem<TextService>().SetRenderer(std::make_unique<Backend::SdlTextRenderer>());
        App::LoadTextAndRigs(world, INKDOTS_CONTENT_DIR);
        world.GetSystem<Localisation>().SetLanguage("en");
        // The camera is not placed under the UI root, so a test can hide the whole interface and
        // still get a picture.
        Object& camera = world.CreateObject("camera");
        camera.Add<Camera>().backgroundColor = {0.96f, 0.95f, 0.92f, 1.0f};
        world.Build([this] { Build(); });
    }

    // Held by reference: the world must outlive the screen.
    World& world;
    // This and the input are filled in by Build and owned by the world.
    Object* root = nullptr;
    TextInput* input = nullptr;

    Object& Node(const std::string& name, Object* parent, Vec2 pos) {
        Object& o = world.CreateObject(name, parent);
        o.SetLocalPosition({pos.x, pos.y, 0.0f});
        return o;
    }
    SpriteWidget& Sprite(const std::string& name, Object* parent, Vec2 pos,
                         const std::string& sprite, Vec2 size = {0, 0}, int depth = 0) {
        auto& w = Node(name, parent, pos).Add<SpriteWidget>();
        w.SetSprite(sprite);
        // Only the width decides. Left at 0, as for the popup bubble, it means the sprite's own
        // size, which is why the sprite has to be set before this point.
        if (size.x > 0)
            w.size = size;
        else
            w.MakePixelPerfect();
        w.depth = depth;
        return w;
    }
    Label& Text(const std::string& name, Object* parent, Vec2 pos, const std::string& text,
                int size, Color color, int depth = 1) {
        auto& l = Node(name, parent, pos).Add<Label>();
        l.fontSize = size;
        l.color = color;
        l.depth = depth;
        l.SetText(text);
        return l;
    }
    Label& Term(const std::string& name, Object* parent, Vec2 pos, const std::string& term,
                int size, Color color, int depth = 1) {
        // The label starts empty because its text comes from the term. LocalizeParams is always
        // added too, so a caller can Get it and set a parameter without checking, as the level
        // label does.
        Label& l = Text(name, parent, pos, "", size, color, depth);
        l.GetObject().Add<LocalizeParams>();
        l.GetObject().Add<LocalizedLabel>().SetTerm(term);
        return l;
    }
    Button& MakeButton(const std::string& name, Object* parent, Vec2 pos, const std::string& face,
                       Vec2 size, const std::string& term) {
        // The face is at depth 2 and its text at 3, so that the text is drawn over it.
        SpriteWidget& w = Sprite(name, parent, pos, face, size, 2);
        w.type = SpriteWidget::Type::Sliced;
        w.border = {44, 44, 44, 44};
        // Scales the border with the height of the button: at 84 high the factor is 0.875 and a
        // border of 44 becomes 38.5, so the corners keep their shape.
        w.borderScale = size.y / 96.0f;
        auto& b = w.GetObject().Add<Button>();
        Term(name + "Text", &w.GetObject(), {0, 4}, term, 40, {1, 1, 1, 1}, 3).outlineColor = {
            0.1f, 0.1f, 0.2f, 0.25f};
        return b;
    }

    void Build() {
        const Color ink{0.23f, 0.27f, 0.38f, 1.0f};
        root = &world.CreateObject("UI");

        // Top bar, held to the top edge.
        Object& top = Node("Top", root, {});
        // The bar's children are placed relative to this node, so they follow the top edge without
        // anchors of their own.
        top.Add<Anchor>().side = Pivot::Top;
        // The position given here does not matter, as the anchor added below sets it. Home and
        // undo each hang on a corner rather than on the bar, because they must also follow the
        // sides when the width changes.
        Object& home = Sprite("home", root, {}, "icon_home", {100, 100}, 2).GetObject();
        home.Add<Button>();
        auto& homeAnchor = home.Add<Anchor>();
        homeAnchor.side = Pivot::TopLeft;
        homeAnchor.offset = {64, -70};
        Object& undo = Sprite("undo", root, {}, "icon_undo", {100, 100}, 2).GetObject();
        undo.Add<Button>();
        auto& undoAnchor = undo.Add<Anchor>();
        undoAnchor.side = Pivot::TopRight;
        undoAnchor.offset = {-64, -70};
        Label& level = Term("levelText", &top, {0, -62}, "LEVEL_LABEL", 54, ink);
        // Fills in the value the term asks for by this name.
        level.GetObject().Get<LocalizeParams>()->SetParameterValue("LEVEL_INDEX", "7");
        Sprite("coinIcon", &top, {-64, -140}, "coin", {56, 56}, 1);
        Text("coinText", &top, {20, -138}, "1250", 40, {0.89f, 0.62f, 0.08f, 1}).alignment =
            Label::Alignment::Left;

        // Settings card.
        Object& card = Node("Card", root, {0, 250});
        SpriteWidget& panel = Sprite("panel", &card, {0, 0}, "panel", {640, 400});
        panel.type = SpriteWidget::Type::Sliced;
        panel.border = {64, 64, 64, 64};
        // Centred at 140 and 120 high, the header ends at 200, level with the top of the 400 high
        // panel.
        Sprite("header", &card, {0, 140}, "panel_header", {640, 120}, 1);
        Term("title", &card, {0, 150}, "SETTINGS_TITLE", 50, {1, 1, 1, 1}, 2);
        const char* terms[] = {"SETTINGS_SOUND", "SETTINGS_MUSIC", "SETTINGS_VIBRATE"};
        for (int i = 0; i < 3; ++i) {
            // The rows fall at 25, -60 and -145.
            const float y = 25.0f - 85.0f * i;
            Term(std::string(terms[i]), &card, {-120, y}, terms[i], 42, ink).alignment =
                Label::Alignment::Left;
            SpriteWidget& t = Sprite("toggle", &card, {180, y}, "toggle_on", {132, 77}, 2);
            auto& toggle = t.GetObject().Add<Toggle>();
            toggle.onSprite = "toggle_on";
            toggle.offSprite = "toggle_off";
            // The middle toggle is off, so both looks appear in the picture; no listener is told
            // of this starting value.
            toggle.SetValueWithoutNotify(i != 1);
        }

        // Buttons: normal, pressed look and disabled.
        MakeButton("play", root, {-170, -40}, "button_green", {300, 112}, "HOME_PLAY");
        Button& replay =
            MakeButton("replay", root, {170, -40}, "button_yellow", {300, 112}, "WIN_REPLAY");
        // The gray face is named before the button is switched off, so it is there when the state
        // changes.
        replay.disabledSprite = "button_gray";
        replay.SetInteractable(false);

        // Progress bar at 65 %.
        Sprite("barBack", root, {0, -150}, "progress_bg", {560, 44}, 1);
        // The fill has the same box as its back and lies one depth above it, so the part left
        // unfilled shows the back.
        SpriteWidget& fill = Sprite("barFill", root, {0, -150}, "progress_fill", {560, 44}, 2);
        fill.type = SpriteWidget::Type::Filled;
        fill.color = {0.36f, 0.8f, 0.42f, 1.0f};
        fill.SetFillAmount(0.65f);
        Term("loading", root, {0, -200}, "LOADING", 34, ink);

        // Text input with a caret.
        SpriteWidget& field = Sprite("field", root, {-150, -278}, "button_gray", {280, 84}, 1);
        field.type = SpriteWidget::Type::Sliced;
        field.border = {44, 44, 44, 44};
        field.borderScale = 84.0f / 96.0f;
        field.color = {1, 1, 1, 0.55f};
        // The input sits on a child at the centre of the field and has the same size, so a press
        // anywhere on the visible field reaches it.
        auto& in = Node("input", &field.GetObject(), {}).Add<TextInput>();
        in.size = {280, 84};
        in.depth = 2;
        Label& inLabel = Text("inputText", &in.GetObject(), {0, 2}, "", 40, ink, 3);
        // The input shows its value through this label, which is why the label is created empty.
        in.label = &inLabel;
        in.placeholder = "Level";
        in.validation = TextInput::Validation::Integer;
        input = &in;
        Button& go = MakeButton("go", root, {150, -278}, "button_blue", {200, 84}, "QUICK_LEVEL");
        (void)go;

        // A grid of colour swatches, laid out by the grid.
        Object& swatches = Node("Swatches", root, {0, -380});
        const Color colours[] = {{1.0f, 0.42f, 0.42f, 1},
                                 {1.0f, 0.78f, 0.24f, 1},
                                 {0.36f, 0.8f, 0.42f, 1},
                                 {0.31f, 0.64f, 0.97f, 1},
                                 {0.61f, 0.49f, 0.95f, 1}};
        for (const Color& c : colours)
            Sprite("swatch", &swatches, {}, "swatch", {92, 92}, 1).color = c;
        // Parented to the third swatch, the ring moves with it and is not counted by the grid as a
        // sixth cell. The swatches must exist by now, as the child is taken by index.
        Sprite("ring", swatches.Children()[2], {}, "swatch_ring", {92, 92}, 2);
        Grid& grid = swatches.Add<Grid>();
        grid.cellWidth = 120;
        grid.maxPerLine = 5;
        grid.pivot = Pivot::Center;
        // The swatches were all created at the origin and are spread only here. Five cells of 120
        // centred on the node put them at -240, -120, 0, 120 and 240.
        grid.Reposition();

        // A horizontal scroll view of picture cards, clipped, with a scrollbar.
        Object& view = Node("Gallery", root, {0, -522});
        auto& clip = view.Add<ClipPanel>();
        clip.size = {640, 176};
        auto& scroll = view.Add<ScrollView>();
        scroll.movement = ScrollView::Movement::Horizontal;
        scroll.contentPivot = Pivot::Left;
        for (int i = 0; i < 7; ++i) {
            const bool done = i < 3;
            // Cards stand 170 apart and are 150 wide, which leaves gaps of 20. Seven of them run
            // from -315 to 855, far wider than the 640 window, so there is something to scroll and
            // clip.
            SpriteWidget& cardW = Sprite("card", &view, {-240.0f + 170.0f * i, 0},
                                         done ? "picture_blue" : "picture_gray", {150, 154}, 1);
            if (done) {
                auto& snap = Node("snapshot", &cardW.GetObject(), {0, 4}).Add<ImageWidget>();
                // The class needs its full name here, because inside TestScreen plain Sprite means
                // the helper method.
                snap.SetSprite(Engine::Sprite::FromImage(Snapshot(i)));
                snap.size = {126, 126};
                snap.depth = 2;
            }
            Text("id", &cardW.GetObject(), {0, -52}, std::to_string(i + 1), 30, ink, 3);
        }
        scroll.ResetPosition();
        // Moves the content 90 to the left of its start, so that the first card is cut by the
        // window's edge and the clipping can be seen.
        scroll.MoveRelative({-90, 0});
        Sprite("track", root, {0, -622}, "scrollbar_track", {640, 18}, 1);
        SpriteWidget& thumb = Sprite("thumb", root, {0, -622}, "scrollbar_thumb", {640, 18}, 2);
        // A fixed part of the thumb is drawn; it is not worked out from the scroll position, so a
        // change to the move above does not alter it.
        thumb.SetDrawRegion(0.1f, 0.0f, 0.62f, 1.0f);
    }

    // A stand-in for a level snapshot: soft rings of colour.
    static Image Snapshot(int seed) {
        // Each pixel is coloured by its distance from the centre at 63, 63.
        Image img(126, 126);
        for (int y = 0; y < img.height; ++y)
            for (int x = 0; x < img.width; ++x) {
                const float dx = x - 63.0f, dy = y - 63.0f;
                const float d = std::sqrt(dx * dx + dy * dy);
                uint8_t* p = img.At(x, y);
                // Bands 11 wide alternate, and each seed shifts them by 7. At distance 5, seed 0
                // gives 5 and falls in a coloured band, while seed 1 gives 12 and falls in a pale
                // one.
                const bool ring = std::fmod(d + seed * 7.0f, 22.0f) < 11.0f;
                // The seed also shifts the hue: seed 2 gives 175, 200, 190. Seeds 0 to 3 fit in a
                // byte; at 4 the green would be 260 and wrap round to 4.
                p[0] = static_cast<uint8_t>(ring ? 255 - seed * 40 : 250);
                p[1] = static_cast<uint8_t>(ring ? 140 + seed * 30 : 246);
                p[2] = static_cast<uint8_t>(ring ? 90 + seed * 50 : 236);
                p[3] = 255;
            }
        return img;
    }
};

// Draws nothing itself, so a change has to be followed by a Step before it can appear in the file.
// The folder is created if needed, and one that already exists is no error.
void Save(World& world, const std::string& name) {
    std::filesystem::create_directories(INKDOTS_OUTPUT_DIR);
    const Image shot = world.GetSystem<RenderSystem>().MainCanvas().ReadBack();
    WritePngFile(std::string(INKDOTS_OUTPUT_DIR) + "/" + name, shot);
}

TEST(WidgetScreenshotTest, EveryWidgetKindOnOneScreen) {
    World world;
    world.GetSystem<RenderSystem>().SetMainCanvasSize(720, 1280);
    TestScreen screen(world);
    // Select the input and type into it, with its caret showing.
    auto& input = world.GetInput();
    // Input takes pointer coordinates, so the field's place on the screen is converted first.
    const Vec2 field = Widgets::ScreenToPointer(world, {-150, -278});
    input.PushPointerDown(field);
    input.PushPointerUp(field);
    world.Step(1.0f / 60.0f);
    // Sent a step after the tap, because text that arrives before the input is selected is
    // ignored.
    input.PushText("12");
    world.Step(1.0f / 60.0f);
    EXPECT_EQ(screen.input->Value(), "12");
    Save(world, "widgets-screen.png");

    // A wider screen: the top bar follows the real top edge.
    world.GetSystem<RenderSystem>().SetMainCanvasSize(960, 1280);
    // The anchors need a step to move to the new edges before the picture and the positions are
    // taken.
    world.Step(1.0f / 60.0f);

    Save(world, "widgets-screen-wide.png");
    Object* top = screen.root->FindChild("Top");
    Object* undo = screen.root->FindChild("undo");
    // Stops the test here if either is not found, as both are dereferenced below.
    ASSERT_TRUE(top && undo);
    // Half of the 1280 height. The width of 960 puts the right edge at 480, and undo hangs 64
    // inside it.
    EXPECT_NEAR(top->WorldPosition().y, 640.0f, 1e-3f);
    EXPECT_NEAR(undo->WorldPosition().x, 480.0f - 64.0f, 1e-3f);
}

TEST(WidgetScreenshotTest, CelebrationPenLoopAndPraisePopup) {
    World world;
    world.GetSystem<RenderSystem>().SetMainCanvasSize(720, 1280);
    TestScreen screen(world);
    // Hides all the widgets; the animations go under a root of their own.
    screen.root->SetActive(false);
    Object& stage = world.CreateObject("Anims");
    auto play = [&](const std::string& rig, const std::string& anim, Vec2 pos, float scale) {
        Object& o = screen.Node(anim, &stage, pos);
        o.SetLocalScale({scale, scale, 1});
        auto& a = o.Add<SkeletonAnimation>();
        a.rigName = rig;
        a.depth = 5;
        // Only the pens loop. A rig or animation that cannot be started fails the test here
        // instead of just being absent from the picture.
        EXPECT_TRUE(a.SetAnimation(0, anim, rig == "pen"));
        return &a;
    };
    play("pen", "pen_3", {-170, -250}, 1.0f);
    play("pen", "pen_6", {170, -250}, 1.0f);
    for (int i = 0; i < 66; ++i) world.Step(1.0f / 60.0f);  // the pens most of the way round
    // Started after the pens have run 66 steps, so that one picture can catch both at a good
    // moment.
    play("win", "Water", {0, 330}, 1.0f);
    for (int i = 0; i < 24; ++i) world.Step(1.0f / 60.0f);  // 0.4 s into the splash
    // At depth 6 the bubble covers the animations at 5, and its text at 7 lies over the bubble.
    SpriteWidget& bubble = screen.Sprite("bubble", &stage, {0, -20}, "popup_bubble", {}, 6);
    Label& praise = screen.Term("praise", &bubble.GetObject(), {0, 18}, "PRAISE_2", 64,
                                {1.0f, 0.55f, 0.2f, 1.0f}, 7);
    praise.outlineColor = {1, 1, 1, 1};
    praise.outlineWidth = 4.0f;
    // One more step so that the popup just created is drawn before the picture is taken.
    world.Step(1.0f / 60.0f);
    Save(world, "widgets-animations.png");
}

}  // namespace
