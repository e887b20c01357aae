// Input layers (adverts, dialogs, modal panels) and the wheel, through the world's input step.
#include <gtest/gtest.h>

#include "platform/widgets/BackKey.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/InputLayer.h"
#include "platform/widgets/ScrollView.h"
#include "tests/engine/widgets/WidgetTestKit.h"

namespace {

using Engine::Key;
using Engine::Vec2;
using WidgetTest::Clicks;
using WidgetTest::Stage;

// Reads the scene's view of the input in its Update, as the game's key and finger readers do.
class SceneReader : public Engine::Component {
public:
    int keys = 0;
    int downs = 0;
    int ups = 0;
    float wheel = 0.0f;
    void Update() override {
        const Engine::Input& in = GetWorld().GetInput();
        keys += static_cast<int>(in.KeysPressed().size());
        downs += in.GetPointerDown() ? 1 : 0;
        ups += in.GetPointerUp() ? 1 : 0;
        wheel += in.Wheel().y;
    }
};

// A button under a layer: the scene's button and back key at the centre, a reader of the
// scene's input, and (opened on demand) a layer with a backdrop and a button of its own.
struct LayerStage : Stage {
    Engine::Object& sceneButton = Make("scene", {0, 0}, {200, 200});
    Clicks& sceneClicks = sceneButton.Add<Clicks>();
    SceneReader& reader = world.CreateObject("reader").Add<SceneReader>();
    Engine::Object* layer = nullptr;
    int layerClicks = 0;  // kept here: the layer goes with its click

    LayerStage() {
        sceneButton.Get<Engine::SpriteWidget>()->depth = 1;
        auto& b = sceneButton.Add<Engine::Button>();
        b.onClick.Add(&sceneClicks, &Clicks::OnClick);
        sceneButton.Add<Engine::BackKey>();
        Frame();
    }
    // `closable`: a back key on the layer's button.
    Engine::Object& Open(bool closable) {
        Engine::Object& root = world.CreateObject("layer");
        root.Add<Engine::InputLayer>().depth = 100;
        Engine::Object& backdrop = Make("backdrop", {0, 0}, {4000, 4000}, &root);
        backdrop.Get<Engine::SpriteWidget>()->depth = 100;
        backdrop.Get<Engine::SpriteWidget>()->raycastTarget = true;
        Engine::Object& close = Make("close", {0, 300}, {100, 100}, &root);
        close.Get<Engine::SpriteWidget>()->depth = 101;
        auto& b = close.Add<Engine::Button>();
        b.onClick.Add([this] {
            ++layerClicks;
            world.Destroy(*layer);
        });
        if (closable) close.Add<Engine::BackKey>();
        layer = &root;
        return root;
    }
    void Key(Engine::Key k) {
        world.GetInput().PushKey(k);
        world.GetInput().PushKeyUp(k);
        Frame();
    }
};

TEST(InputLayerTest, NothingBelowTheTopLayerHearsAKeyATapOrAWheelTurn) {
    LayerStage s;
    s.Open(/*closable=*/false);
    s.Frame();
    for (Key k : {Key::Escape, Key::Space, Key::Digit1, Key::Digit2, Key::Digit3}) s.Key(k);
    s.Tap({0, 0});
    s.world.GetInput().PushWheel({0, -1});
    s.Frame();
    EXPECT_EQ(s.sceneClicks.count, 0) << "neither the tap nor the back key reached the scene";
    EXPECT_EQ(s.reader.keys + s.reader.downs + s.reader.ups, 0);
    EXPECT_EQ(s.reader.wheel, 0.0f);
    EXPECT_FALSE(s.layer->IsDestroyed()) << "a layer without a back key ignores it";

    // The layer itself has the whole frame.
    s.world.GetInput().PushKey(Key::Space);
    s.Frame();
    EXPECT_TRUE(s.layer->Get<Engine::InputLayer>()->Input().GetKeyDown(Key::Space));
    EXPECT_FALSE(s.world.GetInput().GetKeyDown(Key::Space));
}

TEST(InputLayerTest, TheBackKeyClosesTheTopLayerAloneAndThenTheSceneHearsAgain) {
    LayerStage s;
    s.Open(/*closable=*/true);
    s.Frame();
    s.Key(Key::Escape);
    EXPECT_EQ(s.layerClicks, 1);
    EXPECT_EQ(s.sceneClicks.count, 0) << "the Esc that closed the layer went no further";
    EXPECT_EQ(s.reader.keys, 0);
    s.Frame();
    EXPECT_EQ(s.world.FindObject("layer"), nullptr);
    s.Key(Key::Escape);
    EXPECT_EQ(s.sceneClicks.count, 1) << "with the layer gone the scene's back key answers";
    EXPECT_EQ(s.reader.keys, 1);
}

TEST(InputLayerTest, AHoldOnTheSceneEndsWhenALayerOpensAndItsReleaseIsNotAClick) {
    LayerStage s;
    s.Down({0, 0});
    EXPECT_EQ(s.reader.downs, 1);
    s.Open(/*closable=*/false);
    s.Frame();
    EXPECT_EQ(s.reader.ups, 1) << "the scene saw the hold end as the layer opened";
    s.Up({0, 0});
    EXPECT_EQ(s.sceneClicks.count, 0);
    EXPECT_EQ(s.reader.ups, 1);
}

TEST(InputLayerTest, TheHigherOfTwoLayersIsOnTop) {
    LayerStage s;
    Engine::Object& low = s.Open(true);
    low.Get<Engine::InputLayer>()->depth = 200;  // above the one opened next
    Engine::Object& high = s.Open(true);
    s.Frame();
    EXPECT_TRUE(low.Get<Engine::InputLayer>()->IsTop());
    EXPECT_FALSE(high.Get<Engine::InputLayer>()->IsTop());
    EXPECT_EQ(Engine::Widgets::TopLayer(s.world), low.Get<Engine::InputLayer>());
}

// A 400 x 400 window at the screen centre over ten rows of 100, the first at the top.
struct WheelStage : Stage {
    Engine::Object& view = world.CreateObject("view");
    Engine::ClipPanel& panel = view.Add<Engine::ClipPanel>();
    Engine::ScrollView& scroll = view.Add<Engine::ScrollView>();

    WheelStage() {
        panel.size = {400, 400};
        for (int i = 0; i < 10; ++i) Make("row", {0, 150.0f - 100.0f * i}, {380, 100}, &view);
        scroll.ResetPosition();
        Move({0, 0});
    }
    float Y() const { return view.LocalPosition().y; }
    void Turn(Vec2 notches) {
        world.GetInput().PushWheel(notches);
        Frame();
    }
};

TEST(WheelTest, ANotchMovesTheListUnderThePointerByItsStepAndStopsAtTheEnds) {
    WheelStage s;
    s.Turn({0, -1});  // towards the player: further down the list
    EXPECT_NEAR(s.Y(), s.scroll.wheelStep, 1e-3f);
    s.Turn({0, -0.5f});  // a touchpad's half notch
    EXPECT_NEAR(s.Y(), 1.5f * s.scroll.wheelStep, 1e-3f);
    s.Turn({0, 2});
    EXPECT_NEAR(s.Y(), 0.0f, 1e-3f) << "no further than the first row";
    s.Turn({0, -100});
    EXPECT_NEAR(s.Y(), 600.0f, 1e-3f) << "the last row at the bottom of the window";
    for (int i = 0; i < 60; ++i) s.Frame();
    EXPECT_NEAR(s.Y(), 600.0f, 1e-3f) << "no bounce or momentum after a turn";
}

TEST(WheelTest, TheStepFollowsTheScaleOfTheInterfaceAndOnlyTheListUnderThePointerMoves) {
    WheelStage s;
    Engine::Object& parent = s.world.CreateObject("ui");
    parent.SetLocalScale({1.5f, 1.5f, 1.0f});
    s.view.SetParent(&parent, false);
    s.scroll.ResetPosition();
    const float start = s.view.WorldPosition().y;
    s.Turn({0, -1});
    EXPECT_NEAR(s.view.WorldPosition().y - start, 1.5f * s.scroll.wheelStep, 1e-2f);

    s.Move({0, 500});  // off the list
    const float before = s.Y();
    s.Turn({0, -1});
    EXPECT_NEAR(s.Y(), before, 1e-3f);
}

TEST(WheelTest, AListUnderALayerDoesNotScroll) {
    WheelStage s;
    Engine::Object& layer = s.world.CreateObject("layer");
    layer.Add<Engine::InputLayer>().depth = 10;
    s.Make("backdrop", {0, 0}, {4000, 4000}, &layer).Get<Engine::SpriteWidget>()->raycastTarget =
        true;
    s.Frame();
    s.Turn({0, -1});
    EXPECT_NEAR(s.Y(), 0.0f, 1e-3f);
    EXPECT_EQ(s.world.GetInput().Raw().Wheel().y, -1.0f);
    EXPECT_EQ(layer.Get<Engine::InputLayer>()->Input().Wheel().y, -1.0f);
}

}  // namespace
