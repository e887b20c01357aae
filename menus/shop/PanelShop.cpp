/*
 * Builds the offers once, then keeps them in step with saved state. Offers do their own buying and
 * call back here: UpdateShop runs Init again on each of them, and ShowNote or Celebrate reports
 * the outcome. The position in priceList serves as the pen's id throughout, so reordering that
 * list changes which pen each price belongs to.
 */
#include "menus/shop/PanelShop.h"

#include <string>

#include "frame/data/GameData.h"
#include "platform/engine/Log.h"
#include "platform/localisation.h"
#include "platform/widgets/PanelMotion.h"

namespace UI_Panel {

void PanelShop::Awake() {
    if (Engine::Button* b = homeButton.Get()) b->onClick.Add(this, &PanelShop::OnHomeButton);
    // Only the offers wait for the delay; the preview of the chosen pen starts at once.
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
    // Laid out once, after the last offer has joined the grid.
    g->Reposition();
}

// Does nothing before InitShop has run, as shopList is still empty. Items are set up again in
// place, so a running shake or pop goes on.
void PanelShop::UpdateShop() {
    for (size_t i = 0; i < shopList.size() && i < priceList.size(); ++i)
        if (Item::ItemShop* item = shopList[i].Get())
            item->Init(static_cast<int>(i), priceList[i].type, priceList[i].price, this);
}

void PanelShop::PreviewPen(int id) {
    // An id with no animation of that name logs an error and leaves the previous preview playing.
    if (Engine::SkeletonAnimation* anim = penAnim.Get())
        anim->SetAnimation(0, "pen_" + std::to_string(id), true);
}

void PanelShop::OnHomeButton() {
    Engine::PanelMotion::Hide(GetObject());
}

void PanelShop::ShowNote(const std::string& term, int count) {
    Engine::Label* label = note.Get();
    if (!label) return;
    Engine::Object& o = label->GetObject();
    Engine::LocalizeParams* params = o.Get<Engine::LocalizeParams>();
    if (!params) params = &o.Add<Engine::LocalizeParams>();
    // The count is set before OnLocalize below, so that the text is built with the new number. A
    // label without a LocalizedLabel shows the bare term instead.
    params->SetParameterValue("COUNT", std::to_string(count), false);
    o.SetActive(true);
    if (auto* localized = o.Get<Engine::LocalizedLabel>()) {
        localized->SetTerm(term);
        localized->OnLocalize();
    } else {
        label->SetText(term);
    }
    // A new note restarts the full time rather than adding to what the last one had left.
    noteLeft_ = kNoteSeconds;
}

void PanelShop::Celebrate(int id) {
    PreviewPen(id);
    ShowNote("SHOP_NEW_PEN");
    for (auto& ref : shopList)
        if (Item::ItemShop* item = ref.Get(); item && item->_id == id) item->Pop();
}

std::string PanelShop::NoteTerm() const {
    const Engine::Label* label = note.Get();
    if (!label || !label->GetObject().ActiveSelf()) return {};
    const auto* localized = label->GetObject().Get<Engine::LocalizedLabel>();
    return localized ? localized->term : label->Text();
}

void PanelShop::Update() {
    // Zero or less means no note is being timed, so the label is hidden once, on the frame the
    // timer runs out. Unscaled time keeps the countdown going while game time is slowed or
    // stopped.
    if (noteLeft_ <= 0.0f) return;
    noteLeft_ -= GetWorld().GetTime().unscaledDeltaTime;
    if (noteLeft_ <= 0.0f)
        if (Engine::Label* label = note.Get()) label->GetObject().SetActive(false);
}

}  // namespace UI_Panel
