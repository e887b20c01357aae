// Frames that would draw what is already on the main canvas are skipped; every change that
// shows must still draw, with the same pixels as a full frame.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "backends/sdl/SdlTextRenderer.h"
#include "platform/engine/World.h"
#include "platform/render/Camera.h"
#include "platform/render/Canvas.h"
#include "platform/render/RegionMask.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/SpriteWidget.h"

namespace Engine {
namespace {

// A 2 x 1 unit mask centred on the moved dot (2, 1), covering its left or its right half.
std::shared_ptr<const RegionMask> HalfMask(bool left) {
    auto mask = std::make_shared<RegionMask>();
    mask->origin = {1.0f, 0.5f};
    mask->cell = 0.25f;
    mask->width = 8;
    mask->height = 4;
    for (int j = 0; j < mask->height; ++j)
        for (int i = 0; i < mask->width; ++i) mask->alpha.push_back((i < 4) == left ? 255 : 0);
    return mask;
}

Sprite Solid(int side, uint8_t r, uint8_t g, uint8_t b) {
    Image image(side, side);
    for (int i = 0; i < side * side; ++i) {
        image.pixels[i * 4 + 0] = r;
        image.pixels[i * 4 + 1] = g;
        image.pixels[i * 4 + 2] = b;
        image.pixels[i * 4 + 3] = 255;
    }
    return Sprite::FromImage(image, {0.5f, 0.5f}, 10.0f);
}

class UnchangedFrame : public ::testing::Test {
protected:
    UnchangedFrame() : render(world.GetSystem<RenderSystem>()) {
        world.GetSystem<TextService>().SetRenderer(std::make_unique<Backend::SdlTextRenderer>());
        render.SetMainCanvasSize(180, 320);
        Object& eye = world.CreateObject("Camera");
        camera = &eye.Add<Camera>();
        camera->orthographicSize = 10.0f;
        camera->backgroundColor = {0.9f, 0.9f, 0.85f, 1.0f};
        dot = &world.CreateObject("Dot").Add<SpriteRenderer>();
        dot->sprite = Solid(10, 200, 40, 40);
        label = &world.CreateObject("Score").Add<Label>();
        label->fontSize = 40;
        label->color = {0.1f, 0.1f, 0.1f, 1.0f};
        label->SetText("12");
        label->GetObject().SetLocalPosition({0.0f, 200.0f, 0.0f});
        picture = &world.CreateObject("Picture").Add<ImageWidget>();
        picture->size = {100.0f, 100.0f};
        picture->SetSprite(Solid(8, 40, 40, 200));
        picture->GetObject().SetLocalPosition({0.0f, -200.0f, 0.0f});
        render.SetSkipUnchanged(true);
    }

    void Frame() { world.Step(1.0f / 60.0f); }

    // What a frame drawn in full would show right now.
    Image FullFrame() {
        render.SetSkipUnchanged(false);
        render.Render();
        render.SetSkipUnchanged(true);
        return render.MainCanvas().ReadBack();
    }

    struct Case {
        const char* what;
        std::function<void()> change;
    };

    // Changes that show, each tried on a still screen.
    std::vector<Case> Changes() {
        return {
            {"dot moved",
             [&] {
                 dot->GetObject().SetLocalPosition({2.0f, 1.0f, 0.0f});
             }},
            {"dot recoloured",
             [&] {
                 dot->color = {0.2f, 0.8f, 0.2f, 1.0f};
             }},
            {"dot masked", [&] { dot->mask = HalfMask(true); }},
            // The old mask goes as the new one comes: its address may be reused.
            {"dot masked otherwise", [&] { dot->mask = HalfMask(false); }},
            {"dot unmasked", [&] { dot->mask.reset(); }},
            {"dot hidden", [&] { dot->GetObject().SetActive(false); }},
            {"dot shown", [&] { dot->GetObject().SetActive(true); }},
            // Same length: the new text's pixels may land where the old ones were freed.
            {"label text", [&] { label->SetText("13"); }},
            {"label colour",
             [&] {
                 label->color = {0.8f, 0.1f, 0.1f, 1.0f};
             }},
            {"picture of the same size", [&] { picture->SetSprite(Solid(8, 40, 200, 40)); }},
            {"picture faded", [&] { picture->color.a = 0.5f; }},
            {"camera moved",
             [&] {
                 camera->GetObject().SetLocalPosition({1.0f, 0.0f, 0.0f});
             }},
            {"background",
             [&] {
                 camera->backgroundColor = {0.2f, 0.2f, 0.3f, 1.0f};
             }},
            {"screen resized", [&] { render.SetMainCanvasSize(200, 320); }},
            // The world drawn alone onto the main canvas, from outside a frame.
            {"view drawn apart", [&] { camera->RenderTo(render.MainCanvas()); }},
        };
    }

    void ExpectFullFrames(const std::vector<Case>& cases) {
        Frame();
        for (const Case& c : cases) {
            Frame();
            ASSERT_FALSE(render.FrameDrawn()) << "before " << c.what;
            const Image before = render.MainCanvas().ReadBack();
            c.change();
            Frame();
            EXPECT_TRUE(render.FrameDrawn()) << c.what;
            const Image shown = render.MainCanvas().ReadBack();
            EXPECT_EQ(shown.pixels, FullFrame().pixels) << c.what;
            if (std::string(c.what) != "view drawn apart") {
                EXPECT_NE(shown.pixels, before.pixels) << c.what << " shows no change";
            }
        }
    }

    World world;
    RenderSystem& render;
    Camera* camera = nullptr;
    SpriteRenderer* dot = nullptr;
    Label* label = nullptr;
    ImageWidget* picture = nullptr;
};

TEST_F(UnchangedFrame, AStillScreenIsDrawnOnceAndThenSkipped) {
    Frame();
    EXPECT_TRUE(render.FrameDrawn());
    const Image first = render.MainCanvas().ReadBack();
    for (int i = 0; i < 3; ++i) {
        Frame();
        EXPECT_FALSE(render.FrameDrawn()) << "frame " << i;
    }
    EXPECT_EQ(render.MainCanvas().ReadBack().pixels, first.pixels);
}

TEST_F(UnchangedFrame, EveryVisibleChangeDrawsTheFullFrame) {
    ExpectFullFrames(Changes());
}

// Drawn in part, a frame redraws only the area where world items came, went or changed,
// and still shows what a full frame would.
TEST_F(UnchangedFrame, DrawnInPartEveryChangeLooksAsAFullFrame) {
    render.SetDrawChangesOnly(true);
    SpriteRenderer* other = &world.CreateObject("Other").Add<SpriteRenderer>();
    other->sprite = Solid(10, 40, 200, 40);
    other->GetObject().SetLocalPosition({0.5f, 0.5f, 0.0f});
    std::vector<Case> cases = Changes();
    cases.insert(cases.begin(), {{"overlapping dot drawn below", [&] { other->sortingOrder = -5; }},
                                 {"overlapping dot drawn above", [&] { other->sortingOrder = 5; }},
                                 {"dot added",
                                  [&] {
                                      auto& made = world.CreateObject("Made").Add<SpriteRenderer>();
                                      made.sprite = Solid(10, 200, 200, 40);
                                      made.GetObject().SetLocalPosition({-3.0f, 2.0f, 0.0f});
                                  }},
                                 {"dot destroyed", [&] { world.Destroy(other->GetObject()); }}});
    ExpectFullFrames(cases);
}

TEST_F(UnchangedFrame, AMovedDotOrANewLabelRedrawsItsOldAndNewPlaceAlone) {
    render.SetDrawChangesOnly(true);
    Frame();
    dot->GetObject().SetLocalPosition({0.0f, 1.0f, 0.0f});
    Frame();
    ASSERT_TRUE(render.FrameDrawn());
    const RectInt area = render.ChangedArea();
    // 16 px a unit: a sprite one unit wide moved down by one, with a margin on each side.
    EXPECT_GT(area.w, 0);
    EXPECT_LE(area.w, 20);
    EXPECT_LE(area.h, 36);
    EXPECT_EQ(render.MainCanvas().ReadBack().pixels, FullFrame().pixels);
    // A widget too: the label alone, at the top.
    label->SetText("14");
    Frame();
    ASSERT_TRUE(render.FrameDrawn());
    EXPECT_GT(render.ChangedArea().w, 0);
    EXPECT_LT(render.ChangedArea().y + render.ChangedArea().h, 160);
    EXPECT_EQ(render.MainCanvas().ReadBack().pixels, FullFrame().pixels);
}

// A layer that cannot describe its drawing is drawn every frame.
TEST_F(UnchangedFrame, ALayerThatCannotTellDrawsEveryFrame) {
    struct Marker : ScreenLayer {
        void Draw(Canvas& canvas) override { canvas.FillRect({0, 0, 4, 4}, {1, 0, 0, 1}); }
    } marker;
    render.AddScreenLayer(&marker, 10);
    for (int i = 0; i < 3; ++i) {
        Frame();
        EXPECT_TRUE(render.FrameDrawn()) << "frame " << i;
    }
    render.RemoveScreenLayer(&marker);
    Frame();
    Frame();
    EXPECT_FALSE(render.FrameDrawn());
}

}  // namespace
}  // namespace Engine
