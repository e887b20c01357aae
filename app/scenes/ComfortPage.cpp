/*
 * Builds the comfort settings page from one table of options, hidden until its panel opens it.
 * Each table row yields a caption, a toggle and an entry in the card's OptionToggles that ties
 * that toggle to its option. The panel component sits on the parent and not on the page, so hiding
 * the page does not deactivate the panel along with it.
 */
#include "app/scenes/ComfortPage.h"

#include <string>

#include "app/scenes/SceneKit.h"
#include "platform/names.h"
#include "play/access/OptionToggles.h"

namespace App {

namespace {

using Option = Item::OptionToggles::Option;
constexpr float kRowHeight = 112.0f;
constexpr float kHeaderHeight = 150.0f;  // the card's header band at 600 wide

}  // namespace

UI_Panel::PanelComfort& BuildComfortPage(Engine::World& world, Engine::Object& parent,
                                         Engine::Button* openButton, int depth) {
    auto& panel = parent.Add<UI_Panel::PanelComfort>();
    // Without a button the panel's own openButton is left as it was constructed.
    if (openButton) panel.openButton = *openButton;
    Engine::Object& page = Kit::Node(world, "PanelComfort", &parent, {});
    panel.page = page;
    Kit::Backdrop(world, &page, 0.5f, depth);

    // The card's height and the row positions follow from this table, so a new option needs only a
    // new entry. The term serves both as the caption's text key and as the name of the row's
    // object.
    const struct {
        Option option;
        const char* term;
    } rows[] = {{Option::Hints, "SETTINGS_HINTS"},
                {Option::ColorNames, "SETTINGS_COLOR_NAMES"},
                {Option::ColorBlindAid, "SETTINGS_COLOR_AID"},
                {Option::ReducedMotion, "SETTINGS_REDUCED_MOTION"},
                {Option::LeftHanded, "SETTINGS_LEFT_HANDED"},
                {Option::LargeText, "SETTINGS_LARGE_TEXT"}};
    // Six rows give 150 + 60 + 672 = 882. The 60 is split into 20 above the first row and 40 below
    // the last.
    const float height = kHeaderHeight + 60.0f + kRowHeight * static_cast<float>(std::size(rows));
    Engine::Object& card = Kit::Card(world, "Card", &page, {0.0f, 0.0f}, {600.0f, height},
                                     "SETTINGS_COMFORT", depth + 1);
    // Placed as the settings card is, so that it covers that card whole, its close button too.
    Kit::AnchorTo(card, Engine::Pivot::Center, {});
    auto& toggles = card.Add<Item::OptionToggles>();
    // Centre of the first row, measured from the card's centre: 441 - 150 - 20 - 56 = 215. Each
    // row then steps down 112, which puts the sixth at -345.
    float y = height * 0.5f - kHeaderHeight - 20.0f - kRowHeight * 0.5f;
    for (const auto& row : rows) {
        Engine::Object& line = Kit::Node(world, row.term, &card, {0.0f, y});
        // The left pivot lines the captions up at one edge whatever their length.
        Kit::Term(world, "Caption", &line, {-250.0f, 0.0f}, row.term, 36, Kit::kInk, depth + 2)
            .pivot = Engine::Pivot::Left;
        Engine::SpriteWidget& track = Kit::Sprite(world, "Toggle", &line, {188.0f, 0.0f},
                                                  "toggle_on", {144.0f, 84.0f}, depth + 2);
        auto& toggle = track.GetObject().Add<Engine::Toggle>();
        toggle.onSprite = "toggle_on";
        toggle.offSprite = "toggle_off";
        toggles.rows.push_back({row.option, toggle});
        y -= kRowHeight;
    }
    // Placed from the top edge, so it stays in the header when the number of rows changes.
    Engine::Button& close =
        Kit::IconButton(world, Names::kCloseButton, &card, {262.0f, height * 0.5f - 38.0f},
                        "icon_close", 88.0f, depth + 3);
    Kit::BackTo(close);  // the back key closes the page
    panel.closeButton = close;
    page.SetActive(false);
    return panel;
}

}  // namespace App
