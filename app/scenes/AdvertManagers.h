#pragma once

#include "app/scenes/SceneSettings.h"
#include "platform/engine/World.h"

namespace App {

// Places the advert manager, with its rewarded-wait overlay `_loadingAds` and close button
// `btn_X_ads`, and the app-open advert manager. The overlay is a child of the advert
// manager's object, so it survives scene loads with it.
void PlaceAdvertManagers(Engine::World& world, const SceneSettings& settings);

}  // namespace App
