#pragma once

#include <string>
#include <vector>

#include "menus/shop/ItemShop.h"
#include "menus/shop/PriceInfo.h"
#include "platform/animation.h"
#include "platform/engine/World.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/Layout.h"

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
    // Optional: a short line that says what an action did or why it did nothing.
    Engine::Ref<Engine::Label> note;

    std::vector<Engine::Ref<Item::ItemShop>> shopList;

    void Awake() override;

    void InitShop();
    void UpdateShop();
    void PreviewPen(int id);
    void OnHomeButton();
    void Update() override;

    static constexpr float kNoteSeconds = 2.5f;
    // Shows the note's term, with "{COUNT}" as `count`, for kNoteSeconds.
    void ShowNote(const std::string& term, int count = 0);
    // A pen just became the player's: a short celebration and its preview.
    void Celebrate(int id);
    // The term the note shows, or empty while it is hidden.
    std::string NoteTerm() const;

private:
    float noteLeft_ = 0.0f;
};

}  // namespace UI_Panel
