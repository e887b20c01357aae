#pragma once

#include "app/scenes/SceneSettings.h"
#include "app/scenes/SharedAssets.h"
#include "platform/engine.h"
#include "platform/names.h"
#include "play/picture/PictureStage.h"

namespace App {

inline constexpr const char* kGameScene = Names::kGameScene;

// Builds the drawing scene: camera, level builder, drawing controller with its pens, and the
// game screen with palette, praise popup and completion panels. The sound manager, dot pool
// and library come from the loading scene; built alone, the scene places its own.
void BuildGameScene(Engine::World& world, const GameAssets& assets, const SceneSettings& settings);
// How the game scene draws a finished picture, for drawing it again elsewhere.
Data::PictureLook FinishedPictureLook();
// The game screen's widgets (GameSceneUi.cpp).
void BuildGameUi(Engine::World& world, const GameAssets& assets, const SceneSettings& settings);

}  // namespace App
