// The page furniture the home scene's screens share.
#include "app/scenes/HomeKit.h"

#include "app/scenes/SceneKit.h"
#include "menus/home/Coin.h"
#include "menus/shop/ItemShop.h"
#include "platform/names.h"

namespace App::HomeKit {

namespace {

using Engine::Object;
using Engine::Pivot;
using Engine::World;

}  // namespace

void Paper(World& world, Object& page, int depth) {
    // Replaces the backdrop's whole colour, alpha included; kPaper's alpha of 1 keeps the page
    // opaque.
    Kit::Backdrop(world, &page, 1.0f, depth).color = kPaper;
}

void Entrance(Object& panel, std::initializer_list<Engine::Tween*> tweens) {
    Kit::Motion(panel, tweens);
}

Object& CoinCounter(World& world, Object* parent, int depth) {
    Object& coins = Kit::Node(world, "Coins", parent, {});
    // Centred at x 12 and 180 wide, the tag spans -78 to 102; the coin, centred at -74 and 68
    // wide, overhangs its left end by 30.
    Kit::Sliced(world, "Tag", &coins, {12.0f, 0.0f}, "panel", {180.0f, 64.0f}, 64.0f, 0.45f, depth);
    Kit::Sprite(world, "Coin", &coins, {-74.0f, 2.0f}, "coin", {68.0f, 68.0f}, depth + 1);
    Engine::Label& text =
        Kit::Text(world, Names::kCoinText, &coins, {-32.0f, 0.0f}, "0", 40, Kit::kInk, depth + 1);
    // Pinned by its left edge at -32, just past the coin's right edge at -40, so a longer count
    // grows rightwards, away from the coin.
    text.pivot = Pivot::Left;
    coins.Add<UI_Panel::Coin>().coinText = text;
    return coins;
}

Engine::Button& PageHeader(World& world, Object& page, const std::string& titleTerm, int depth) {
    Object& top = Kit::Node(world, "Top", &page, {});
    // With no offset from the top edge, the title's -78 matches the corner items' -78 and all
    // three share one line.
    Kit::AnchorTo(top, Pivot::Top, {});
    // Between the home button and the coins, however long the title is in a language.
    Kit::Term(world, "Title", &top, {-24.0f, -78.0f}, titleTerm, 48, Kit::kInk, depth + 1)
        .SetMaxWidth(320.0f);
    // Parented to the page, not to `top`, because it hangs from a corner; the anchor below sets
    // its place.
    Engine::Button& home =
        Kit::IconButton(world, Names::kHomeButton, &page, {}, "icon_home", 104.0f, depth + 2);
    Kit::AnchorTo(home.GetObject(), Pivot::TopLeft, {72.0f, -78.0f});
    Kit::BackTo(home);
    Object& coins = CoinCounter(world, &page, depth + 1);
    // The tag reaches 102 right of the counter's origin, so -116 leaves 14 units to the screen's
    // edge.
    Kit::AnchorTo(coins, Pivot::TopRight, {-116.0f, -78.0f});
    return home;
}

}  // namespace App::HomeKit
