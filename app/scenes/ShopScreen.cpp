// The pen shop: the preview of the pen in use and the offers under it.
#include "app/scenes/HomeKit.h"
#include "app/scenes/HomeScene.h"

#include "app/scenes/SceneKit.h"
#include "frame/data/PlayOptions.h"
#include "menus/shop/PanelShop.h"
#include "platform/names.h"
#include "platform/widgets/ScrollView.h"
#include "play/access/InterfaceLayout.h"

namespace App::HomeKit {

namespace {

using Engine::Object;
using Engine::Pivot;
using Engine::World;

// Shop cells: four pens a row, from this far under the top of the screen.
constexpr float kShopCellW = 172.0f;
constexpr float kShopCellH = 236.0f;
constexpr float kShopOffersTop = 590.0f;

// Stretches the clip panel on its object from `top` units under the top of the screen down to
// the bottom (above the banner), whatever the screen's height.
class ReachDown : public Engine::Component {
public:
    float top = 0.0f;
    void Update() override {
        auto* clip = GetObject().Get<Engine::ClipPanel>();
        if (!clip) return;
        World& world = GetWorld();
        const float height =
            Engine::Widgets::ScreenSize(world).y - top - Engine::Widgets::BottomInset(world) - 8.0f;
        clip->size.y = std::max(kShopCellH, height);
    }
};

// One pen offer: the card (its preview button) with the pen, the lock, and the action button
// with the price, "use" or "in use".
Engine::Template ShopItem() {
    return [](World& world, Object* parent) -> Object& {
        Object& o = world.CreateObject("ShopItem", parent);
        auto& item = o.Add<Item::ItemShop>();
        const int d = kPageDepth + 1;
        // The larger interface grows the item's texts; its cards already make large targets
        // and four of them fill the width.
        const float text =
            Data::PlayOptions::LargeText() ? Item::InterfaceLayout::kLargeScale : 1.0f;
        const auto sized = [text](int size) {
            return static_cast<int>(static_cast<float>(size) * text);
        };
        Engine::Button& preview =
            Kit::IconButton(world, "PreviewButton", &o, {0.0f, 34.0f}, "picture_gray", 156.0f, d);
        auto* card = preview.GetObject().Get<Engine::SpriteWidget>();
        card->size = {156.0f, 164.0f};
        card->type = Engine::SpriteWidget::Type::Sliced;
        card->border = {40.0f, 40.0f, 40.0f, 40.0f};
        card->borderScale = 156.0f / 288.0f;
        item.previewButton = preview;
        item.iconPen = Kit::Sprite(world, "IconPen", &preview.GetObject(), {0.0f, 4.0f}, "pen0",
                                   {118.0f, 118.0f}, d + 1);
        item.lockIcon = &Kit::Sprite(world, "Lock", &preview.GetObject(), {52.0f, -50.0f},
                                     "icon_lock", {52.0f, 52.0f}, d + 2)
                             .GetObject();
        Engine::Button& action = Kit::PillButton(world, Names::kBuyButton, &o, {0.0f, -86.0f},
                                                 "button_yellow", {160.0f, 62.0f}, "", d);
        item.button = action;
        item.usingText = Kit::Term(world, "UsingText", &action.GetObject(), {0.0f, 3.0f},
                                   "SHOP_USING", sized(28), Kit::kWhite, d + 1);
        item.useText = Kit::Term(world, Names::kUseText, &action.GetObject(), {0.0f, 3.0f},
                                 "SHOP_USE", sized(30), Kit::kWhite, d + 1);
        Engine::Label& price = Kit::Text(world, Names::kPriceText, &action.GetObject(),
                                         {16.0f, 3.0f}, "", sized(32), Kit::kWhite, d + 2);
        price.outlineColor = {0.45f, 0.3f, 0.0f, 0.45f};
        price.SetMaxWidth(70.0f);  // beside the icon, inside the button's round ends
        item.priceText = price;
        // The price icon a little smaller than the button is high; the item places it beside
        // the text.
        Object& slot = Kit::Node(world, "IconSlot", &price.GetObject(), {-60.0f, 0.0f});
        slot.SetLocalScale({0.6f, 0.6f, 1.0f});
        item.iconPrice = Kit::Sprite(world, "IconPrice", &slot, {}, "coin", {}, d + 3);
        for (Engine::Label* l : {item.usingText.Get(), item.useText.Get()}) {
            l->outlineColor = {0.1f, 0.1f, 0.2f, 0.25f};
            l->SetMaxWidth(130.0f);
        }
        return o;
    };
}

}  // namespace

UI_Panel::PanelShop& BuildShop(World& world, Object& root) {
    Object& page = Kit::Node(world, Names::kPanelShop, &root, {});
    auto& panel = page.Add<UI_Panel::PanelShop>();
    Paper(world, page, kPageDepth - 1);
    panel.homeButton = PageHeader(world, page, "SHOP_TITLE", kPageDepth);
    panel.priceList = PenOffers();
    panel.itemLevelPrefab = ShopItem();

    Object& preview = Kit::Node(world, "Preview", &page, {});
    // Small enough that three rows of offers stay above the banner.
    Kit::AnchorTo(preview, Pivot::Top, {0.0f, -290.0f});
    Kit::Sliced(world, "Stage", &preview, {}, "picture_blue", {400.0f, 290.0f}, 40.0f,
                290.0f / 296.0f, kPageDepth);
    auto& anim =
        Kit::Node(world, "PenAnim", &preview, {0.0f, 0.0f}).Add<Engine::SkeletonAnimation>();
    anim.rigName = "pen";
    anim.depth = kPageDepth + 1;
    preview.SetLocalScale({0.8f, 0.8f, 1.0f});
    panel.penAnim = anim;

    // Between the preview and the offers: why a tap did nothing, or what it got.
    Object& noteSpot = Kit::Node(world, "NoteSpot", &page, {});
    Kit::AnchorTo(noteSpot, Pivot::Top, {0.0f, -432.0f});
    const float noteText =
        Data::PlayOptions::LargeText() ? Item::InterfaceLayout::kLargeScale : 1.0f;
    Engine::Label& note = Kit::Term(world, "ShopNote", &noteSpot, {}, "SHOP_NEW_PEN",
                                    static_cast<int>(34.0f * noteText), Kit::kInk, kPageDepth + 5);
    note.SetMaxWidth(kShopCellW * 4.0f);
    note.GetObject().SetActive(false);
    panel.note = note;

    Object& offers = Kit::Node(world, "Offers", &page, {});
    auto& anchor = Kit::AnchorTo(offers, Pivot::Top, {0.0f, -kShopOffersTop});
    anchor.SetEnabled(false);
    panel.anchor = anchor;
    // The offers scroll (drag, wheel) in a window down to the banner, where they do not fit.
    // The window starts a little above the grid, whose cards stand over its top edge.
    constexpr float kLift = 130.0f;
    Object& view = Kit::Node(world, "OfferView", &offers, {0.0f, kLift});
    auto& clip = view.Add<Engine::ClipPanel>();
    clip.pivot = Pivot::Top;
    clip.size = {kShopCellW * 4.0f + 24.0f, kShopCellH * 3.0f};
    clip.depth = kPageDepth;
    view.Add<Engine::ScrollView>().movement = Engine::ScrollView::Movement::Vertical;
    view.Add<ReachDown>().top = kShopOffersTop - kLift;
    Object& gridObject = Kit::Node(world, "Grid", &view, {0.0f, -kLift});
    auto& grid = gridObject.Add<Engine::Grid>();
    grid.cellWidth = kShopCellW;
    grid.cellHeight = kShopCellH;
    grid.maxPerLine = 4;
    grid.pivot = Pivot::Top;
    panel.grid = grid;

    Entrance(page, {&Kit::FadeInWhole(page, 0.2f)});
    page.SetActive(false);
    return panel;
}

}  // namespace App::HomeKit
