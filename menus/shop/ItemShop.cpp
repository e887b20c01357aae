/*
 * Draws one pen offer from saved state and turns clicks on it into changes of that state. Init
 * redraws the whole offer from GameData; a click changes GameData and then asks the panel for a
 * refresh, which comes back here as a new Init. An advert's answer arrives through OnVideoReward,
 * which does its own refresh. Shake and Pop only set timers that Update plays down, and the shake
 * swings about the place PlacePrice stored, so Init has to come first.
 */
#include "menus/shop/ItemShop.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "frame/data/GameData.h"
#include "frame/data/PlayOptions.h"
#include "menus/shop/PanelShop.h"
#include "platform/engine/Log.h"
#include "services/ads/AdsManager.h"
#include "services/analytics/HandleFireBase.h"

namespace Item {

using Data::GameData;
using Data::PriceType;

// Null for a kind outside the three, which Init takes as its sign to stop.
const char* ItemShop::PriceIcon(PriceType type) {
    switch (type) {
        case PriceType::Price:
            return "coin";
        case PriceType::Watch:
            return "video_icon";
        case PriceType::Level:
            return "level_icon";
    }
    return nullptr;
}

void ItemShop::Awake() {
    if (Engine::Button* b = previewButton.Get())
        b->onClick.Add(this, &ItemShop::OnPreviewButtonClick);
    if (Engine::Button* b = button.Get()) b->onClick.Add(this, &ItemShop::OnButtonClick);
}

void ItemShop::Init(int32_t id, PriceType type, int32_t price, UI_Panel::PanelShop* shop) {
    _shop = shop;
    _type = type;
    _id = id;
    _price = price;
    _isUsing = GameData::Pen() == id;
    const char* icon = PriceIcon(type);
    if (!icon) {
        Engine::Log::Error(Engine::Str("ItemShop: pen ", id, " has an offer kind ",
                                       static_cast<int>(type),
                                       " that is not coins (0), adverts (1) or level (2)"));
        // The fields above are already stored by now, but no widget has been touched.
        return;
    }
    if (Engine::SpriteWidget* w = iconPrice.Get()) {
        w->SetSprite(icon);
        w->MakePixelPerfect();
        w->GetObject().SetLocalScale({0.6f, 0.6f, 0.0f});
    }
    if (Engine::Button* b = previewButton.Get())
        b->SetSprites(_isUsing ? "picture_blue" : "picture_gray");
    if (Engine::SpriteWidget* w = iconPen.Get()) w->SetSprite("pen" + std::to_string(id));
    if (Engine::Button* b = button.Get())
        b->SetNormalSprite(_isUsing ? "button_green" : "button_yellow");
    const bool unlocked = GameData::GetPenUnlocked(id);
    // One of the three labels shows: in use wins over owned, and owned over the price. A chosen
    // pen hides its price even if it is not unlocked.
    if (Engine::Label* l = usingText.Get()) l->GetObject().SetActive(_isUsing);
    if (Engine::Label* l = useText.Get()) l->GetObject().SetActive(!_isUsing && unlocked);
    if (Engine::Label* l = priceText.Get()) {
        l->GetObject().SetActive(!_isUsing && !unlocked);
        switch (type) {
            case PriceType::Price:
                l->SetText(std::to_string(price));
                break;
            case PriceType::Watch:
                l->SetText(std::to_string(GameData::GetPenWatch(id)) + "/" + std::to_string(price));
                break;
            case PriceType::Level:
                l->SetText(std::to_string(GameData::Level()) + "/" + std::to_string(price));
                break;
        }
    }
    if (Engine::Object* lock = lockIcon.Get()) lock->SetActive(!unlocked);
    // Comes after the text and icon are set, because the placing measures both.
    PlacePrice();
}

void ItemShop::PlacePrice() {
    // The icon and the price side by side, centred together on the button, whatever the
    // width of the text ("13/25" is wider than "30").
    Engine::Label* label = priceText.Get();
    Engine::SpriteWidget* icon = iconPrice.Get();
    if (!label || !icon) return;
    constexpr float kGap = 6.0f;
    const float labelScale = label->GetObject().WorldScale().x;
    if (labelScale <= 0.0f) return;
    const float textW = label->TextSize().x;
    // The icon is measured on the screen, so its width is divided by the label's world scale to
    // match the label's own units; the check above keeps that from dividing by zero.
    const float iconW = icon->ScreenRect().w / labelScale;
    Engine::Object& text = label->GetObject();
    Engine::Vec3 p = text.LocalPosition();
    // With text 40 wide and an icon of 30, the row is 76 with the gap. The label's centre goes to
    // 18, so the text spans -2 to 38; the icon goes to -41 from the label, which is -23 here, and
    // spans -38 to -8.
    p.x = (iconW + kGap) * 0.5f;
    priceX_ = p.x;
    text.SetLocalPosition(p);
    // The icon hangs under the label, maybe through a node that sizes it.
    Engine::Object* hang = &icon->GetObject();
    while (hang->Parent() && hang->Parent() != &text) hang = hang->Parent();
    Engine::Vec3 q = hang->LocalPosition();
    q.x = -(textW * 0.5f + kGap + iconW * 0.5f);
    hang->SetLocalPosition(q);
}

void ItemShop::Shake() {
    shakeLeft_ = kShakeSeconds;
}

void ItemShop::Pop() {
    popLeft_ = kPopSeconds;
}

void ItemShop::Update() {
    const float dt = GetWorld().GetTime().unscaledDeltaTime;
    // Under reduced motion the note alone tells: nothing moves.
    const bool still = Data::PlayOptions::ReducedMotion();
    if (shakeLeft_ > 0.0f) {
        shakeLeft_ = std::max(0.0f, shakeLeft_ - dt);
        if (Engine::Label* label = priceText.Get()) {
            // The swing fades in step with the timer: 5 units with 0.2 s left. At zero both the
            // amplitude and the sine are zero, so the last step puts the label exactly back on
            // priceX_.
            const float amplitude = still ? 0.0f : 10.0f * shakeLeft_ / kShakeSeconds;
            Engine::Vec3 p = label->GetObject().LocalPosition();
            p.x = priceX_ + amplitude * std::sin(shakeLeft_ * 70.0f);
            label->GetObject().SetLocalPosition(p);
        }
    }
    if (popLeft_ > 0.0f) {
        popLeft_ = std::max(0.0f, popLeft_ - dt);
        if (Engine::SpriteWidget* pen = iconPen.Get()) {
            // t runs from 0 to 1 and the sine makes half a wave: scale 1 at the start, 1.35 with
            // 0.3 s left, and back to 1 on the last step.
            const float t = 1.0f - popLeft_ / kPopSeconds;
            const float grow = still ? 0.0f : 0.35f * std::sin(t * 3.14159265f);
            pen->GetObject().SetLocalScale({1.0f + grow, 1.0f + grow, 1.0f});
        }
    }
}

void ItemShop::OnPreviewButtonClick() {
    if (UI_Panel::PanelShop* shop = _shop.Get()) shop->PreviewPen(_id);
}

// An owned pen is chosen whatever its offer kind. Buying only unlocks the pen here; choosing it
// takes another click.
void ItemShop::OnButtonClick() {
    bool bought = false;
    if (GameData::GetPenUnlocked(_id)) {
        GameData::SetPen(_id);
    } else if (_type == PriceType::Watch || _type == PriceType::Level) {
        if (PluginManager::AdsManager* ads = PluginManager::AdsManager::Instance.Get()) {
            // The answer may come after the shop has gone with its scene.
            Engine::Ref<ItemShop> self(this);
            ads->ShowVideoReward([self](bool earned) {
                if (ItemShop* item = self.Get()) item->OnVideoReward(earned);
            });
        }
    } else if (GameData::Coin() >= _price) {
        // Each write is saved on its own: the pen first, so a crash between the two leaves the
        // pen owned and the coins not yet paid, never the coins paid for nothing.
        GameData::SetPenUnlocked(_id);
        GameData::SetCoin(GameData::Coin() - _price);
        bought = true;
    } else {
        // The refresh below puts the label back at rest but leaves the timer alone, so the shake
        // still plays. The note gives the shortfall: a price of 30 with 12 coins shows 18.
        Shake();
        if (UI_Panel::PanelShop* shop = _shop.Get())
            shop->ShowNote("SHOP_NEED_COINS", _price - GameData::Coin());
    }
    if (UI_Panel::PanelShop* shop = _shop.Get()) {
        shop->UpdateShop();
        if (bought) shop->Celebrate(_id);
    }
}

void ItemShop::OnVideoReward(bool earned) {
    if (!earned) return;
    // The call takes no count, so the total is read back from GameData afterwards.
    GameData::SetPenWatch(_id);
    // At least, not exactly: a count already past the price still unlocks.
    const bool unlocked = GameData::GetPenWatch(_id) >= _price;
    if (unlocked) GameData::SetPenUnlocked(_id);
    if (UI_Panel::PanelShop* shop = _shop.Get()) {
        shop->UpdateShop();
        if (unlocked)
            shop->Celebrate(_id);
        else
            shop->ShowNote("SHOP_ADS_LEFT", _price - GameData::GetPenWatch(_id));
    }
    // Logged for each earned reward, whether or not it unlocked the pen.
    if (auto* analytics = PluginManager::HandleFireBase::Instance.Get())
        analytics->LogEventWithString(PluginManager::HandleFireBase::VIDEO_REWARD,
                                      "GET_PEN_" + std::to_string(_id));
}

}  // namespace Item
