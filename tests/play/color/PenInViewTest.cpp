// The pen in play keeps its whole drawing on the screen and off the top bar, at a phone and a
// laptop window, while it traces a picture that reaches the screen's right edge (level 12).
#include <gtest/gtest.h>

#include <cmath>

#include "backends/sdl/Letterbox.h"
#include "play/color/PenInView.h"
#include "tests/support/GameSceneKit.h"

namespace {

class PenInViewTest : public PlayKit::SceneTest {};

TEST_F(PenInViewTest, ThePensDrawingStaysInSightWhileItTraces) {
    for (const auto& [w, h] : {std::pair{1080, 1920}, std::pair{1366, 768}}) {
        Data::GameData::SetLevel(12);
        PlayKit::Screens s(nullptr);
        const Backend::Viewport v = Backend::FitPortrait(w, h);
        s.world.GetSystem<Engine::RenderSystem>().SetMainCanvasSize(v.w, v.h);
        Engine::Widgets::SetBottomInset(s.world, 110.0f);
        s.Frames(2);
        const Engine::Vec2 screen = Engine::Widgets::ScreenSize(s.world);
        const Engine::Camera& cam = *s.Game().cam;
        int frames = 0, leaning = 0;
        s.Press(PlayKit::Screens::kPicture);
        while (!s.Ui().colorPicker->ActiveSelf() && frames++ < 3000) {
            s.Frame();
            const Item::Pen* pen = s.Game().currentPen.Get();
            if (!pen || !pen->GetObject().ActiveInHierarchy()) continue;
            const auto* inView = pen->GetObject().Get<Item::PenInView>();
            ASSERT_NE(inView, nullptr);
            const Engine::Vec3 scale = pen->GetObject().WorldScale();
            const float perUnit = 1.0f / cam.UnitsPerPixel(screen);
            const Engine::Vec2 tip = cam.WorldToView(pen->GetObject().WorldPosition(), screen);
            // The drawing's far corner from its tip, screen units from the top left.
            const float farX = tip.x + std::copysign(inView->reach.x, scale.x) * perUnit;
            const float farY = tip.y - std::copysign(inView->reach.y, scale.y) * perUnit;
            ASSERT_GE(farX, -1.0f) << w << "x" << h << " frame " << frames;
            ASSERT_LE(farX, screen.x + 1.0f) << w << "x" << h << " frame " << frames;
            ASSERT_GE(farY, inView->topBand - 1.0f) << w << "x" << h << " frame " << frames;
            leaning += scale.x < 0.0f ? 1 : 0;
        }
        s.Release(PlayKit::Screens::kPicture);
        EXPECT_GT(leaning, 0) << "the mountain's right foot is near the edge";
    }
}

}  // namespace
