#pragma once

#include "app/scenes/SceneSettings.h"
#include "app/scenes/SharedAssets.h"
#include "platform/engine/World.h"
#include "platform/names.h"
#include "play/picture/PictureStage.h"

namespace Controller {
class GameController;
class UI;
}  // namespace Controller
namespace Item {
class Hints;
class PictureReveal;
class StuckHint;
}  // namespace Item

namespace App {

inline constexpr const char* kGameScene = Names::kGameScene;

// Builds the drawing scene: camera, level builder, drawing controller with its pens, and the
// game screen with palette, praise popup and completion panels. The sound manager, dot pool
// and library come from the loading scene; built alone, the scene places its own.
void BuildGameScene(Engine::World& world, const GameAssets& assets, const SceneSettings& settings);
// The play without its screen: camera, level builder, drawing controller, hints and effects.
Controller::GameController& BuildGamePlay(Engine::World& world, const GameAssets& assets);
// How the game scene draws a finished picture, for drawing it again elsewhere.
Data::PictureLook FinishedPictureLook();
// The game screen's widgets (GameSceneUi.cpp).
Controller::UI& BuildGameUi(Engine::World& world, const GameAssets& assets,
                            const SceneSettings& settings);
// What the drawing controller announces reaches the sounds and the services (part of the
// play), and the screen; the screen's requests reach the controller (GameSceneWiring.cpp).
// The hints' own halves, for hints made apart from the scene.
void ConnectPlayServices(Controller::GameController& game);
void ConnectGameScene(Controller::GameController& game, Controller::UI& ui);
// The same for a level of the player's own: no completion panel of the pack's (the scene
// brings its own), no level skipping.
void ConnectOwnLevelScene(Controller::GameController& game, Controller::UI& ui);
void ConnectHints(Item::Hints& hints, Controller::GameController& game);
void ConnectStuckHint(Item::StuckHint& hint, Controller::GameController& game);
// The finished picture drawn clean over the dots at completion, gone with the next build.
void ConnectReveal(Item::PictureReveal& reveal, Controller::GameController& game);

}  // namespace App
