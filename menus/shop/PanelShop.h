#pragma once

#include <vector>

#include "menus/shop/ItemShop.h"
#include "menus/shop/PriceInfo.h"
#include "platform/animation.h"
#include "platform/engine/World.h"
#include "platform/widgets.h"

namespace UI_Panel {

// The pen shop: one offer item per entry of `priceList` (entry i offers pen i), built 0.02 s
// after the panel is first shown, all refreshed from saved state after every action, and a
// large looping preview of a pen.
class PanelShop : public Engine::Component {
public:
    static constexpr float kBuildDelay = 0.02f;

    // Authored.
    Engine::Template itemLevelPrefab;
    Engine::Ref<Engine::Anchor> anchor;
    Engine::Ref<Engine::Grid> grid;
    Engine::Ref<Engine::Button> homeButton;
    Engine::Ref<Engine::SkeletonAnimation> penAnim;
    std::vector<Data::PriceInfo> priceList;

    std::vector<Engine::Ref<Item::ItemShop>> shopList;

    void Awake() override;

    void InitShop();
    void UpdateShop();
    void PreviewPen(int id);
    void OnHomeButton();
};

}  // namespace UI_Panel
