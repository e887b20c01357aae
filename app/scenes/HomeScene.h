#pragma once

#include <memory>
#include <vector>

#include "app/scenes/SceneSettings.h"
#include "app/scenes/SharedAssets.h"
#include "menus/shop/PriceInfo.h"
#include "platform/engine/World.h"
#include "platform/names.h"

namespace App {

inline constexpr const char* kHomeScene = Names::kHomeScene;

// The offers of the pen shop: entry i offers pen i.
std::vector<Data::PriceInfo> PenOffers();

// The hub between loading and play: the home panel with its play, gallery, shop and settings
// buttons; the settings window (with language and about), the gallery on its recycling
// scroller and the pen shop, each hidden until opened. Object names of the buttons are stable
// (PlayButton, LevelButton, ShopButton, SettingButton, CloseButton, HomeButton...) for
// scripted players.
// `own` carries which drawing of the player's own the drawing scene is to play.
struct OwnPlay;
void BuildHomeScene(Engine::World& world, const GameAssets& assets, const SceneSettings& settings,
                    std::shared_ptr<OwnPlay> own = nullptr);

}  // namespace App
