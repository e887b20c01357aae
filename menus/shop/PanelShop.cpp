#include "menus/shop/PanelShop.h"

#include <string>

#include "frame/data/GameData.h"
#include "platform/engine/Log.h"

namespace UI_Panel {

void PanelShop::Awake() {
    if (Engine::Button* b = homeButton.Get()) b->onClick.Add(this, &PanelShop::OnHomeButton);
    Invoke("InitShop", kBuildDelay, [this] { InitShop(); });
    PreviewPen(Data::GameData::Pen());
}

void PanelShop::InitShop() {
    if (Engine::Anchor* a = anchor.Get()) a->SetEnabled(true);
    Engine::Grid* g = grid.Get();
    if (!g || !itemLevelPrefab) {
        Engine::Log::Error("PanelShop: no grid or item template to build the offers in");
        return;
    }
    for (size_t i = 0; i < priceList.size(); ++i) {
        Engine::Object& o = GetWorld().Instantiate(itemLevelPrefab, &g->GetObject());
        o.SetName(o.Name() + std::to_string(i));  // one name per pen, for scripted players
        Item::ItemShop* item = o.Get<Item::ItemShop>();
        if (!item) {
            Engine::Log::Error("PanelShop: the item template has no ItemShop");
            return;
        }
        item->Init(static_cast<int>(i), priceList[i].type, priceList[i].price, this);
        shopList.emplace_back(item);
    }
    g->Reposition();
}

void PanelShop::UpdateShop() {
    for (size_t i = 0; i < shopList.size() && i < priceList.size(); ++i)
        if (Item::ItemShop* item = shopList[i].Get())
            item->Init(static_cast<int>(i), priceList[i].type, priceList[i].price, this);
}

void PanelShop::PreviewPen(int id) {
    if (Engine::SkeletonAnimation* anim = penAnim.Get())
        anim->SetAnimation(0, "pen_" + std::to_string(id), true);
}

void PanelShop::OnHomeButton() {
    GetObject().SetActive(false);
}

}  // namespace UI_Panel
