#include "app/scenes/HomeScene.h"

#include "app/Content.h"
#include "app/scenes/GameScene.h"
#include "app/scenes/SceneKit.h"
#include "platform/app.h"
#include "platform/render/Camera.h"
#include "platform/widgets.h"
#include "services/notifications/NotificationManager.h"

namespace App {

namespace {

class HomePlay : public Engine::Component {
public:
    Engine::Ref<Engine::Button> play;

    void Awake() override {
        if (Engine::Button* b = play.Get()) b->onClick.Add(this, &HomePlay::OnPlay);
    }
    void OnPlay() { GetWorld().LoadScene(kGameScene); }
};

}  // namespace

void BuildHomePlaceholder(Engine::World& world) {
    Kit::EnsureArt(world);
    world.CreateObject("Main Camera").Add<Engine::Camera>().backgroundColor = {0.96f, 0.95f, 0.92f,
                                                                               1.0f};
    Engine::Object& root = world.CreateObject("Home");
    Kit::Sprite(world, "Logo", &root, {0.0f, 260.0f}, "logo", {400.0f, 400.0f}, 1);
    Kit::Text(world, "Title", &root, {0.0f, 10.0f}, "Inkdots", 96, Kit::kInk, 1);
    auto& home = root.Add<HomePlay>();
    home.play = Kit::PillButton(world, "PlayButton", &root, {0.0f, -220.0f}, "button_green",
                                {360.0f, 132.0f}, "HOME_PLAY", 2);
    // Each visit of home lays the reminder schedule out afresh.
    world.CreateObject("NotificationManager")
        .Add<Controller::NotificationManager>()
        .notificationData = LoadNotificationSchedule(world, Platform::App().contentDir);
}

}  // namespace App
