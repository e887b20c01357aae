#pragma once

#include <cstdint>

#include "menus/shop/PriceInfo.h"
#include "platform/engine/World.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/SpriteWidget.h"

namespace UI_Panel {
class PanelShop;
}

namespace Item {

// One pen offer of the shop, in one of three states from saved state: chosen (blue card,
// green button, "in use"), owned (gray card, yellow button, "use"), locked (gray card,
// yellow button, the price or the progress toward it).
class ItemShop : public Engine::Component {
public:
    int32_t _id = 0;
    int32_t _price = 0;
    bool _isUsing = false;
    Engine::Ref<UI_Panel::PanelShop> _shop;
    Data::PriceType _type = Data::PriceType::Price;

    // Authored.
    Engine::Ref<Engine::SpriteWidget> iconPen;
    Engine::Ref<Engine::SpriteWidget> iconPrice;
    Engine::Ref<Engine::Button> previewButton;
    Engine::Ref<Engine::Button> button;
    Engine::Ref<Engine::Label> usingText;
    Engine::Ref<Engine::Label> useText;
    Engine::Ref<Engine::Label> priceText;
    Engine::Ref<Engine::Object> lockIcon;  // optional: shown while the pen is locked

    void Awake() override;
    void Update() override;

    // Sets the item up from saved state. A kind outside the three logs an error and stops.
    void Init(int32_t id, Data::PriceType type, int32_t price, UI_Panel::PanelShop* shop);
    void OnPreviewButtonClick();
    void OnButtonClick();
    // The rewarded advert's answer: true when the reward was earned.
    void OnVideoReward(bool earned);

    // Feedback: the price shakes (too few coins); the pen's picture pops (just got).
    static constexpr float kShakeSeconds = 0.4f;
    static constexpr float kPopSeconds = 0.6f;
    void Shake();
    void Pop();
    bool Shaking() const { return shakeLeft_ > 0.0f; }
    bool Popping() const { return popLeft_ > 0.0f; }

    // The price icon of each kind.
    static const char* PriceIcon(Data::PriceType type);

private:
    void PlacePrice();
    float shakeLeft_ = 0.0f;
    float popLeft_ = 0.0f;
    float priceX_ = 0.0f;  // where PlacePrice put the price; the shake moves about it
};

}  // namespace Item
