// What a player sees of the game screen, measured on the drawn frame: the coin count and the
// guide dots stand out from what is behind them, the praise stays under the top bar, the
// pen-unlocked card hides the completion card, and every button clicks.
#include <algorithm>
#include <array>
#include <cmath>

#include "tests/support/GameSceneKit.h"

namespace {

using namespace PlayKit;

double Channel(double c) {
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}
double Luminance(const uint8_t* p) {
    return 0.2126 * Channel(p[0] / 255.0) + 0.7152 * Channel(p[1] / 255.0) +
           0.0722 * Channel(p[2] / 255.0);
}
double Contrast(double a, double b) {
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

class LooksTest : public SceneTest {
protected:
    // The full-size frame as drawn; screen units are pixels, origin at the centre, y up.
    static Engine::Image Drawn(Screens& s) {
        s.Frame();
        return s.world.GetSystem<Engine::RenderSystem>().MainCanvas().ReadBack();
    }
    // The lightest and darkest luminance inside a screen rectangle.
    static std::array<double, 2> Extremes(const Engine::Image& image, Engine::UiRect r) {
        double lo = 1.0, hi = 0.0;
        for (int y = static_cast<int>(r.y); y < static_cast<int>(r.y + r.h); ++y)
            for (int x = static_cast<int>(r.x); x < static_cast<int>(r.x + r.w); ++x) {
                const int px = x + image.width / 2, py = image.height / 2 - y - 1;
                if (px < 0 || py < 0 || px >= image.width || py >= image.height) continue;
                const double l = Luminance(image.At(px, py));
                lo = std::min(lo, l), hi = std::max(hi, l);
            }
        return {lo, hi};
    }
};

TEST_F(LooksTest, TheCoinCountReadsAtFourAndAHalfToOneOnItsTag) {
    Data::GameData::SetCoin(1234);
    Screens s(Catalogue(1), {}, true, /*fullSize=*/true);
    const Engine::Image image = Drawn(s);
    const Engine::Label& count = *s.Hud().coinText;
    ASSERT_EQ(count.Text(), "1234");
    const auto [ink, tag] = Extremes(image, count.ScreenRect());
    EXPECT_GE(Contrast(ink, tag), 4.5);
}

TEST_F(LooksTest, GuideDotsStandOutFromThePaperAtThreeToOne) {
    Screens s(nullptr, {}, true, /*fullSize=*/true);
    const Engine::Image image = Drawn(s);
    const auto& paper = s.world.FindObject("Main Camera")->Get<Engine::Camera>()->backgroundColor;
    const uint8_t paperPixel[3] = {static_cast<uint8_t>(paper.r * 255),
                                   static_cast<uint8_t>(paper.g * 255),
                                   static_cast<uint8_t>(paper.b * 255)};
    // A guide dot well along the first outline (every sixth dot shows one).
    const auto& dots = s.Game().placer->lvInfo.layers.at(0)->pathInfo.at(0).pointList;
    ASSERT_GT(dots.size(), 40u);
    const Engine::Camera& camera = *s.world.FindObject("Main Camera")->Get<Engine::Camera>();
    const Engine::Vec2 px =
        camera.WorldToView(dots[36]->WorldPosition(),
                           {static_cast<float>(image.width), static_cast<float>(image.height)});
    // Back to screen units (origin at the centre, y up) for Extremes.
    const Engine::Vec2 screen{px.x - image.width / 2.0f, image.height / 2.0f - px.y};
    const auto [dark, light] = Extremes(image, {screen.x - 3, screen.y - 3, 6, 6});
    EXPECT_GE(Contrast(dark, Luminance(paperPixel)), 3.0);
}

TEST_F(LooksTest, ThePraiseDriftsNoHigherThanTheBottomOfTheTopBar) {
    App::Options developer;
    developer.quickLevel = true;  // the quick-level row is the lowest part of the bar
    Screens s(Catalogue(1), developer);
    s.Frame();
    float barBottom = 1e9f;
    for (const char* part : {"PanelGame/HomeButton", "PanelGame/BackButton", "PanelGame/Top",
                             "PanelGame/Reference", "PanelGame/QuickLevel"}) {
        const Engine::Object* o = s.Ui().GetObject().Find(part);
        ASSERT_NE(o, nullptr) << part;
        std::vector<Engine::Widget*> widgets;
        o->GetAllInChildren(widgets);
        for (const Engine::Widget* w : widgets)
            if (w->IsVisible()) barBottom = std::min(barBottom, w->ScreenRect().y);
    }
    const Engine::SpriteWidget& bubble = *s.Ui().textPopup->GetObject().Get<Engine::SpriteWidget>();
    float highest = -1e9f;
    for (int i = 0; i < 16; ++i) {
        s.Ui().ShowTextPopup();
        for (int f = 0; f < 70; ++f) {
            s.Frame();
            if (bubble.FinalAlpha() > 0.0f)
                highest = std::max(highest, bubble.ScreenRect().y + bubble.ScreenRect().h);
        }
    }
    EXPECT_LT(highest, barBottom);
}

TEST_F(LooksTest, ThePenUnlockedCardCoversTheCompletionCardWhole) {
    Data::GameData::SetLevel(10);
    Screens s(Catalogue(12), {}, true, /*fullSize=*/true);
    s.PlayToCompletion();
    s.WaitForPanel();
    s.Seconds(1.0f);  // both cards popped in
    ASSERT_TRUE(s.Unlock().GetObject().ActiveSelf());
    const auto rectOf = [&](const Engine::Object& panel) {
        return panel.Find("Card/Panel")->Get<Engine::Widget>()->ScreenRect();
    };
    const Engine::UiRect win = rectOf(s.Win().GetObject());
    const Engine::UiRect unlock = rectOf(s.Unlock().GetObject());
    EXPECT_LE(unlock.x, win.x);
    EXPECT_LE(unlock.y, win.y);
    EXPECT_GE(unlock.x + unlock.w, win.x + win.w);
    EXPECT_GE(unlock.y + unlock.h, win.y + win.h);
}

TEST_F(LooksTest, EveryButtonClicksWhileSoundIsOn) {
    Data::GameData::SetLevel(4);
    Screens s(nullptr);  // the shipped sounds
    std::vector<std::string> plays;
    s.world.GetSystem<Engine::AudioSystem>().SetOutput(std::make_unique<RecordingAudio>(plays));
    const auto clicks = [&] { return std::count(plays.begin(), plays.end(), "button"); };

    s.Tap(s.Hud().backButton);
    EXPECT_EQ(clicks(), 1);
    ASSERT_TRUE(s.TraceCurrent());
    s.Tap(s.Ui().colorItems[0]);
    EXPECT_EQ(clicks(), 2);
    Data::GameData::SetSound(false);
    s.Tap(s.Hud().backButton);
    EXPECT_EQ(clicks(), 2) << "a click with sound off";
    Data::GameData::SetSound(true);
    s.Tap(s.Hud().homeButton);
    EXPECT_EQ(clicks(), 3);
}

}  // namespace
