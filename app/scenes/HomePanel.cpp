// The home panel: play, the gallery, the shop and settings, over the paper.
#include "app/scenes/HomeKit.h"

#include "app/scenes/SceneKit.h"
#include "menus/home/PanelHome.h"
#include "menus/shop/ItemShop.h"
#include "platform/names.h"

namespace App::HomeKit {

namespace {

using Engine::Object;
using Engine::Pivot;
using Engine::World;

}  // namespace

// Builds the tree from the root down and fills the panel's references as it goes. The coin counter
// hangs directly from the panel object and is anchored to the top right corner, while the logo,
// title and buttons hang from Center, so they keep their layout around the middle of the screen
// whatever its shape.
UI_Panel::PanelHome& BuildHomePanel(World& world, Object& root) {
    Object& panelObject = Kit::Node(world, "PanelHome", &root, {});
    auto& panel = panelObject.Add<UI_Panel::PanelHome>();
    Object& coins = CoinCounter(world, &panelObject, kHomeDepth + 1);
    Kit::AnchorTo(coins, Pivot::TopRight, {-116.0f, -78.0f});

    Object& center = Kit::Node(world, "Center", &panelObject, {});
    Kit::AnchorTo(center, Pivot::Center, {});
    Engine::SpriteWidget& logo =
        Kit::Sprite(world, "Logo", &center, {0.0f, 290.0f}, "logo", {380.0f, 380.0f}, kHomeDepth);
    Kit::Text(world, "Title", &center, {0.0f, 50.0f}, "Inkdots", 104, Kit::kInk, kHomeDepth)
        .outlineColor = {1.0f, 1.0f, 1.0f, 0.8f};
    Engine::Button& play =
        Kit::PillButton(world, Names::kPlayButton, &center, {0.0f, -160.0f}, "button_green",
                        {420.0f, 150.0f}, "HOME_PLAY", kHomeDepth + 1);
    panel.playButton = play;

    struct Menu {
        const char* name;
        const char* icon;
        const char* term;
        float x;
    };
    const Menu menus[] = {{Names::kLevelButton, "icon_gallery", "HOME_LEVELS", -210.0f},
                          {Names::kShopButton, "icon_shop", "HOME_SHOP", 0.0f},
                          {Names::kSettingButton, "icon_settings", "HOME_SETTINGS", 210.0f}};
    // Filled in the order of `menus`, which the assignments after the loop rely on: 0 is levels, 1
    // is shop, 2 is settings. Reordering the table means reordering those too.
    Engine::Button* buttons[3] = {};
    Engine::TweenScale* pops[3] = {};
    for (int i = 0; i < 3; ++i) {
        // Button and caption share a slot node, so one scale tween on the slot moves both
        // together.
        Object& slot =
            Kit::Node(world, std::string(menus[i].name) + "Slot", &center, {menus[i].x, -420.0f});
        buttons[i] = &Kit::IconButton(world, menus[i].name, &slot, {}, menus[i].icon, 132.0f,
                                      kHomeDepth + 1);
        Kit::Term(world, "Caption", &slot, {0.0f, -100.0f}, menus[i].term, 32, Kit::kInk,
                  kHomeDepth + 1);
        slot.SetLocalScale({0.6f, 0.6f, 1.0f});
        // The delays run 0.08, 0.16 and 0.24 from left to right, after the logo at 0 and the play
        // button at 0.05, so the row appears as a wave.
        pops[i] = &Kit::PopIn(slot, 0.7f, 0.35f, 0.08f * static_cast<float>(i + 1));
    }
    panel.levelButton = *buttons[0];
    panel.shopButton = *buttons[1];
    panel.settingButton = *buttons[2];

    // PopIn stores its start scale in a disabled tween and leaves the object alone, so the same
    // 0.8 and 0.85 are set here by hand; keep each pair equal or the object jumps when its tween
    // begins.
    play.GetObject().SetLocalScale({0.8f, 0.8f, 1.0f});
    logo.GetObject().SetLocalScale({0.85f, 0.85f, 1.0f});
    Entrance(
        panelObject,
        {&Kit::FadeInWhole(panelObject, 0.25f), &Kit::PopIn(logo.GetObject(), 0.85f, 0.45f, 0.0f),
         &Kit::PopIn(play.GetObject(), 0.8f, 0.4f, 0.05f), pops[0], pops[1], pops[2]});
    return panel;
}

}  // namespace App::HomeKit
