#include "app/scenes/GameScene.h"

#include "app/scenes/SceneKit.h"
#include "app/scenes/SharedAssets.h"
#include "level/builder/PathCreator.h"
#include "level/builder/PathPlacer.h"
#include "level/pool/DotTemplate.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "platform/tween.h"
#include "play/color/PenInView.h"
#include "play/controller/GameController.h"
#include "play/controller/ViewAboveInset.h"
#include "play/hint/StuckHint.h"
#include "play/input/KeyControls.h"
#include "play/picture/PictureReveal.h"
#include "play/ui/UI.h"
#include "services/review/InAppReview.h"

namespace App {

namespace {

using Engine::Object;
using Engine::Vec3;
using Engine::World;

// The view: 13 world units high (98 screen units each), so a picture of about 6.5 units fits
// between the top bar and the palette of a 9:16 screen.
constexpr float kViewSize = 6.5f;
// The completion zoom closes in on the finished picture but stops where a 6.5-unit picture
// still fits the width of a 9:16 screen; the square snapshot then frames it with a margin.
constexpr float kZoomSize = 5.8f;
using Kit::kPaper;
// Guide dots stand out from the paper at about 3.6:1.
constexpr Engine::Color kGuide{0.47f, 0.51f, 0.6f, 1.0f};
// Pens are drawn about 190 screen units across.
constexpr float kPenWorldSize = 1.9f;
// Outline dots stand 0.1 apart: 0.2 draws a smooth line about 20 screen units thick.
constexpr Engine::Vec3 kBorderSize{0.2f, 0.2f, 0.2f};
// Fill dots stand 0.25 apart along rows 0.25 apart: 0.5 overlaps its neighbours so no
// paper shows between them; each region's mask trims what reaches past its edge.
constexpr Engine::Vec3 kColorSize{0.5f, 0.5f, 0.5f};
constexpr float kSpacing = 0.1f;
constexpr float kResolution = 1.0f;

}  // namespace

Data::PictureLook FinishedPictureLook() {
    Data::PictureLook look;
    look.borderSize = kBorderSize;
    look.colorSize = kColorSize;
    look.paper = kPaper;
    look.spacing = kSpacing;
    look.resolution = kResolution;
    look.fill = Controller::GameController::kSnapshotFill;
    return look;
}

void BuildGameScene(World& world, const GameAssets& assets, const SceneSettings& settings) {
    Controller::GameController& controller = BuildGamePlay(world, assets);
    ConnectGameScene(controller, BuildGameUi(world, assets, settings));
}

Controller::GameController& BuildGamePlay(World& world, const GameAssets& assets) {
    Kit::EnsureArt(world);

    Object& cameraObject = world.CreateObject("Main Camera");
    auto& camera = cameraObject.Add<Engine::Camera>();
    camera.orthographicSize = kViewSize;
    camera.backgroundColor = kPaper;
    auto& zoom = cameraObject.Add<Engine::TweenOrthoSize>();
    zoom.from = kViewSize;
    zoom.to = kZoomSize;
    // The confetti of completion is gone before the zoom ends and the snapshot is taken.
    zoom.delay = 0.35f;
    zoom.duration = 0.8f;
    zoom.curve = Engine::Ease::EaseInOut;
    zoom.SetEnabled(false);
    // A banner at the bottom takes its strip from the view as it does from the palette.
    cameraObject.Add<Controller::ViewAboveInset>().camera = camera;

    auto& creator = world.CreateObject("PathCreator").Add<PathCreator::PathCreator>();
    creator.pointColor = kGuide;
    auto& placer = world.CreateObject("PathPlacer").Add<PathCreator::PathPlacer>();
    placer.creator = creator;
    placer.pointPrefab = Pooling::DotTemplate(kDotPulseSeconds);
    placer.levelData = assets.catalogue;
    placer.spacing = kSpacing;
    placer.resolution = kResolution;
    placer.scale = 0.2f;  // the guide dots

    // Placed by the loading scene; made here when the scene is built alone.
    PlaceRunWideSet(world, assets);

    Object& controllerObject = world.CreateObject("GameController");
    auto& controller = controllerObject.Add<Controller::GameController>();
    controller.placer = placer;
    controller.cam = camera;
    controller.camTween = zoom;
    controller.totalLevel = assets.totalLevel;
    controller.drawTime = 0.02f;
    controller.colorTime = 0.01f;
    controller.borderSize = kBorderSize;
    controller.colorSize = kColorSize;
    for (const PenArt& pen : assets.pens) {
        if (controller.penPrefab.size() <= static_cast<size_t>(pen.id))
            controller.penPrefab.resize(static_cast<size_t>(pen.id) + 1);
        // The pen in play keeps its whole drawing in sight (the idle hint's pen is another).
        controller.penPrefab[static_cast<size_t>(pen.id)] =
            [made = PenTemplate(pen, kPenWorldSize), pen,
             view = Engine::Ref<Engine::Camera>(&camera)](World& w, Object* parent) -> Object& {
            Object& o = made(w, parent);
            auto& inView = o.Add<Item::PenInView>();
            inView.camera = view;
            inView.reach = {kPenWorldSize * (1.0f - pen.tip.x), kPenWorldSize * (1.0f - pen.tip.y)};
            return o;
        };
    }
    auto& drawing = controllerObject.Add<Engine::AudioSource>();
    drawing.clip = assets.sounds.drawing;
    drawing.loop = true;
    drawing.volume = 0.5f;
    controller.drawingSound = drawing;
    controllerObject.Add<Item::KeyControls>();
    auto& hint = world.CreateObject("StuckHint").Add<Item::StuckHint>();
    if (!assets.pens.empty()) {
        // The first pen, faint, shows where to hold.
        Object& ghost = PenTemplate(assets.pens.front(), kPenWorldSize)(world, nullptr);
        ghost.SetName("GhostPen");
        hint.ghost = ghost;
    }
    ConnectStuckHint(hint, controller);
    // Saving and the services first: the screen's listeners come after, and the completion
    // panel reads what was saved.
    ConnectPlayServices(controller);

    // Above the dots, under the confetti.
    Object& revealObject = world.CreateObject("Reveal");
    auto& face = revealObject.Add<Engine::SpriteRenderer>();
    face.sortingOrder = 50;
    face.SetEnabled(false);
    auto& fade = revealObject.Add<Engine::TweenAlpha>();
    fade.from = 0.0f;
    fade.to = 1.0f;
    fade.duration = 0.7f;  // fully in well before the zoom ends and the snapshot is taken
    fade.curve = Engine::Ease::EaseInOut;
    fade.SetEnabled(false);
    auto& reveal = revealObject.Add<Item::PictureReveal>();
    reveal.face = face;
    reveal.fade = fade;
    reveal.view = camera;
    reveal.viewHalfHeight = kZoomSize;
    reveal.paper = kPaper;
    ConnectReveal(reveal, controller);

    auto& confetti = world.CreateObject("Confetti").Add<Engine::ParticleSystem>();
    confetti.count = 220;
    confetti.lifetimeMin = 0.6f;
    confetti.lifetimeMax = 1.05f;  // gone before the zoom ends and the snapshot is taken
    confetti.speedMin = 7.0f;
    confetti.speedMax = 17.0f;
    confetti.angle = 90.0f;
    confetti.spread = 360.0f;
    confetti.gravity = 10.0f;
    confetti.drag = 1.2f;
    confetti.sizeMin = 0.14f;
    confetti.sizeMax = 0.28f;
    confetti.fadeStart = 0.6f;
    confetti.colors = {{1.0f, 0.42f, 0.42f, 1.0f},  {1.0f, 0.78f, 0.24f, 1.0f},
                       {0.36f, 0.8f, 0.42f, 1.0f},  {0.31f, 0.64f, 0.97f, 1.0f},
                       {0.61f, 0.49f, 0.95f, 1.0f}, {1.0f, 0.62f, 0.27f, 1.0f}};
    controller.fx = confetti;

    auto& review = world.CreateObject("InAppReview").Add<Controller::InAppReview>();
    review.roomForDialog = [] {
        const Controller::UI* ui = Controller::UI::Instance.Get();
        return !ui || ui->RoomForDialog();
    };

    return controller;
}

}  // namespace App
