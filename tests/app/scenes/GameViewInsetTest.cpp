// The game scene's world view under a bottom inset (a banner): the picture keeps between the
// top bar and the palette, the snapshot stays the same and drawing still lands on the dots.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/names.h"
#include "tests/support/GameSceneKit.h"

namespace {

using PlayKit::Screens;

// The sandbox banner's height in screen units.
constexpr float kBanner = 110.0f;

class GameViewInsetTest : public PlayKit::SceneTest {};

const Engine::Camera& MainCamera(Screens& s) {
    return *s.world.FindObject("Main Camera")->Get<Engine::Camera>();
}

std::vector<const Engine::Object*> PictureDots(Screens& s) {
    std::vector<const Engine::Object*> dots;
    for (const auto& layer : s.Game().placer->lvInfo.layers)
        for (const auto& path : layer->pathInfo)
            for (const auto& ref : path.pointList)
                if (const Engine::Object* dot = ref.Get()) dots.push_back(dot);
    return dots;
}

// A world point in screen units (origin at the centre, y up), as the main camera shows it.
Engine::Vec2 OnScreen(Screens& s, Engine::Vec3 world) {
    const Engine::Vec2 screen = Engine::Widgets::ScreenSize(s.world);
    const Engine::Vec2 v = MainCamera(s).WorldToView(world, screen);
    return {v.x - screen.x / 2.0f, screen.y / 2.0f - v.y};
}

// The lowest edge of the visible widgets under `parts`, or the highest with `top`.
float Edge(Screens& s, std::initializer_list<const char*> parts, bool top) {
    float edge = top ? -1e9f : 1e9f;
    for (const char* part : parts) {
        const Engine::Object* o = s.Ui().GetObject().Find(part);
        EXPECT_NE(o, nullptr) << part;
        if (!o) continue;
        std::vector<Engine::Widget*> widgets;
        o->GetAllInChildren(widgets);
        for (const Engine::Widget* w : widgets)
            if (w->IsVisible()) {
                const Engine::UiRect r = w->ScreenRect();
                edge = top ? std::max(edge, r.y + r.h) : std::min(edge, r.y);
            }
    }
    return edge;
}

TEST_F(GameViewInsetTest, ThePictureKeepsBetweenTheTopBarAndThePalette) {
    Screens s(nullptr);  // the shipped pack: level 1, the spoon
    ASSERT_TRUE(s.TraceCurrent());
    ASSERT_TRUE(s.Ui().colorPicker->ActiveSelf());
    const float reach = OnScreen(s, {0.1f, 0.0f, 0.0f}).x - OnScreen(s, {}).x;  // half a dot

    float lowestBefore = 0.0f;
    for (const float inset : {0.0f, kBanner, 0.0f}) {
        SCOPED_TRACE(inset);
        Engine::Widgets::SetBottomInset(s.world, inset);
        s.Frames(2);
        float highest = -1e9f, lowest = 1e9f;
        for (const Engine::Object* dot : PictureDots(s)) {
            const Engine::Vec2 p = OnScreen(s, dot->WorldPosition());
            highest = std::max(highest, p.y + reach);
            lowest = std::min(lowest, p.y - reach);
        }
        const float barBottom = Edge(s,
                                     {"PanelGame/HomeButton", "PanelGame/BackButton",
                                      "PanelGame/Top", "PanelGame/Reference"},
                                     false);
        const float paletteTop = Edge(s, {Names::kColorPicker}, true);
        EXPECT_LT(highest, barBottom);
        EXPECT_GT(lowest, paletteTop);
        if (inset == 0.0f && lowestBefore == 0.0f) lowestBefore = lowest;
        if (inset == 0.0f) {
            EXPECT_FLOAT_EQ(lowest, lowestBefore) << "the whole view comes back";
        }
    }
    EXPECT_EQ(MainCamera(s).viewport.h, 1.0f);
}

// The snapshot frames the picture alone, whatever part of the screen the view keeps.
TEST_F(GameViewInsetTest, TheSnapshotIsTheSameWithAndWithoutTheInset) {
    // Two entries of the same picture: the first played without the inset, the second with.
    Screens s(PlayKit::Catalogue(2));
    std::vector<Engine::Image> snapshots;
    int level = 0;
    for (const float inset : {0.0f, kBanner}) {
        SCOPED_TRACE(inset);
        Engine::Widgets::SetBottomInset(s.world, inset);
        s.PlayToCompletion();
        s.WaitForPanel();
        snapshots.push_back(Engine::ReadPngFile(
            (dataDir / ("level_" + std::to_string(++level) + ".png")).string()));
        EXPECT_EQ(MainCamera(s).viewport.h, 1.0f - inset / Engine::Widgets::ScreenSize(s.world).y)
            << "the view keeps its part after the snapshot";
        s.Tap(s.Win().nextButton);
        s.Seconds(1.0f);
    }
    ASSERT_EQ(snapshots.size(), 2u);
    EXPECT_EQ(snapshots[0].width, 250);
    EXPECT_TRUE(snapshots[0].pixels == snapshots[1].pixels);
}

// The outline drawn under the inset shows on the screen where its dots are.
TEST_F(GameViewInsetTest, DrawingLandsOnTheDotsUnderTheInset) {
    Screens s(nullptr);
    Engine::Widgets::SetBottomInset(s.world, kBanner);
    s.Frame();
    ASSERT_TRUE(s.TraceCurrent());
    s.Seconds(3.0f);  // the praise over the picture is gone
    const Engine::Canvas& canvas = s.world.GetSystem<Engine::RenderSystem>().MainCanvas();
    const Engine::Vec2 size{static_cast<float>(canvas.Width()),
                            static_cast<float>(canvas.Height())};
    const Engine::Color paper = MainCamera(s).backgroundColor;
    const auto& outline = s.Game().placer->lvInfo.layers.at(0)->pathInfo.at(0).pointList;
    ASSERT_GT(outline.size(), 40u);
    size_t inked = 0, sampled = 0;
    for (size_t i = 0; i < outline.size(); i += 8) {
        const Engine::Vec2 v = MainCamera(s).WorldToView(outline[i]->WorldPosition(), size);
        const Engine::Color c = canvas.PixelColor(static_cast<int>(v.x), static_cast<int>(v.y));
        ++sampled;
        // Ink is far darker than the paper.
        inked += c.r + c.g + c.b < (paper.r + paper.g + paper.b) * 0.5f ? 1 : 0;
    }
    EXPECT_EQ(inked, sampled);
}

}  // namespace
