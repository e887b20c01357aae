/*
 * Builds the scene that plays one drawing picked by the id in the shared OwnPlay. The drawing is
 * loaded, wrapped in a catalogue of a single entry for the UI and handed to the game controller,
 * after which the usual connections are made. A listener on level loading then rewrites the
 * header, and a completion card waits for the win event. Both ways back home, the card's button
 * and a failed load, set the flag in OwnPlay before they ask for the scene change, so that home
 * opens on the drawings page.
 */
#include "app/scenes/OwnLevelScene.h"

#include "app/scenes/GameScene.h"
#include "app/scenes/SceneKit.h"
#include "level/data/PlayerLevels.h"
#include "platform/engine/Log.h"
#include "platform/localisation.h"
#include "platform/names.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/SpriteWidget.h"
#include "play/controller/GameController.h"
#include "play/ui/PanelGame.h"
#include "play/ui/UI.h"

namespace App {

namespace {

using Engine::Object;
using Engine::World;

// Backdrop and input layer sit at 80, the card at 81, its texts and button faces at 82 and the
// button captions at 83.
constexpr int kDoneDepth = 80;

// The completion card: the picture's name, again, and back to the drawings.
void BuildDoneCard(World& world, Controller::GameController& game, Controller::UI& ui,
                   const std::string& title, OwnPlay& play) {
    Object& root = Kit::Node(world, "PanelDrawingDone", nullptr, {});
    Kit::Backdrop(world, &root, 0.35f, kDoneDepth);
    Object& card =
        Kit::Card(world, "Card", &root, {0.0f, -380.0f}, {620.0f, 380.0f}, "", kDoneDepth + 1);
    Kit::Term(world, "Title", &card, {0.0f, 110.0f}, "DRAWING_DONE", 64, Kit::kInk, kDoneDepth + 2);
    Kit::Text(world, "Name", &card, {0.0f, 35.0f}, title, 40, Kit::kInk, kDoneDepth + 2);
    Engine::Button& again =
        Kit::PillButton(world, "AgainButton", &card, {-140.0f, -90.0f}, "button_blue",
                        {250.0f, 100.0f}, "PICTURE_REPLAY", kDoneDepth + 2);
    Engine::Button& back =
        Kit::PillButton(world, "DrawingsButton", &card, {140.0f, -90.0f}, "button_green",
                        {250.0f, 100.0f}, "PICTURE_BACK", kDoneDepth + 2);
    Kit::BackTo(back);
    // Hidden until the win handler below shows it.
    root.SetActive(false);

    // The handlers hold the card through a Ref and test it at each use, whereas `game`, `ui` and
    // `play` are captured by plain reference and so must outlive the handlers.
    const Engine::Ref<Object> panel(&root);
    game.won.Add(
        [panel, &ui](int) {
            if (UI_Panel::PanelGame* hud = ui.panelGame.Get()) hud->GetObject().SetActive(false);
            if (Object* p = panel.Get()) p->SetActive(true);
        },
        &root);
    // Undoes what the win handler did, card away and play screen back, before the level is loaded
    // again.
    again.onClick.Add(
        [panel, &game, &ui] {
            if (Object* p = panel.Get()) p->SetActive(false);
            if (UI_Panel::PanelGame* hud = ui.panelGame.Get()) hud->GetObject().SetActive(true);
            game.LoadLevel();
        },
        &game);
    back.onClick.Add(
        [&world, &play] {
            // `play` belongs to the scene registry, so the flag survives the change of scene.
            play.openDrawings = true;
            world.LoadScene(Names::kHomeScene);
        },
        &root);
}

}  // namespace

void BuildOwnLevelScene(World& world, const GameAssets& assets, const SceneSettings& settings,
                        OwnPlay& play) {
    std::shared_ptr<Data::LevelDataInfo> level = Data::PlayerLevels().Load(play.id);
    Controller::GameController& game = BuildGamePlay(world, assets);
    Controller::UI& ui = BuildGameUi(world, assets, settings);
    if (!level) {
        // Logged by the reader: the file went or was damaged since the home screen listed it.
        play.openDrawings = true;
        world.LoadScene(Names::kHomeScene);
        return;
    }
    // Copied now because `level` is moved away below, while the header listener and the card still
    // need the name.
    const std::string title = level->name;
    // The drawing is in no pack, so the UI gets a catalogue holding just this level; the list and
    // the controller share the same level object.
    auto catalogue = std::make_shared<Data::LevelData>();
    catalogue->lvDataList.push_back(level);
    ui.lvData = catalogue;
    game.PlayOwnLevel(play.id, std::move(level));
    ConnectOwnLevelScene(game, ui);
    // The screen's header names the drawing in place of a pack level and its reference.
    if (UI_Panel::PanelGame* hud = ui.panelGame.Get())
        game.levelLoading.Add(
            [hud, title](int) {
                if (Engine::LocalizeParams* params = hud->levelText.Get()) {
                    Engine::Object& label = params->GetObject();
                    // The localised label is switched off before the plain title is set, so the
                    // two do not both drive the same text.
                    if (auto* localized = label.Get<Engine::LocalizedLabel>())
                        localized->SetEnabled(false);
                    if (auto* text = label.Get<Engine::Label>()) text->SetText(title);
                }
                // The icon's parent is hidden rather than the icon, which takes the frame around
                // it away as well.
                if (Engine::ImageWidget* icon = hud->icon.Get())
                    if (Engine::Object* frame = icon->GetObject().Parent()) frame->SetActive(false);
            },
            hud);
    BuildDoneCard(world, game, ui, title, play);
}

}  // namespace App
