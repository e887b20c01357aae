// The settings window: sound, music, vibration, language, help and the about page.
#include "app/scenes/HomeKit.h"

#include "app/scenes/ComfortPage.h"
#include "app/scenes/SceneKit.h"
#include "menus/home/PanelSetting.h"
#include "menus/home/PanelSettingMore.h"
#include "menus/shop/ItemShop.h"
#include "platform/names.h"

namespace App::HomeKit {

namespace {

using Engine::Object;
using Engine::Pivot;
using Engine::World;

// Settings rows, one under the other in a column that the card grows to hold.
constexpr float kRowHeight = 112.0f;
// The settings card and the about card are both 600 wide, so both builders take this same band off
// the top before placing their content.
constexpr float kHeaderHeight = 150.0f;  // the card's header band at 600 wide

// An icon and a caption on the left of a row.
void RowCaption(World& world, Object& row, const std::string& icon, const std::string& term) {
    // Positions in a row are measured from its centre and the grid's cells are 520 wide, so a
    // caption without an icon starts 10 units inside the cell's left edge.
    float x = -250.0f;
    if (!icon.empty()) {
        Kit::Sprite(world, "Icon", &row, {-214.0f, 0.0f}, icon, {84.0f, 84.0f}, kSettingDepth + 2);
        // The icon is 84 wide around -214 and so ends at -172; the caption starts 16 units after
        // it.
        x = -156.0f;
    }
    Kit::Term(world, "Caption", &row, {x, 0.0f}, term, 40, Kit::kInk, kSettingDepth + 2).pivot =
        Pivot::Left;
}

// The track sprite and its Toggle share one object. Centred at 188 and 144 wide, the track spans
// 116 to 260, flush with the right edge of a 520-wide cell.
Engine::Toggle& ToggleAt(World& world, Object& row, const std::string& name) {
    Engine::SpriteWidget& track = Kit::Sprite(world, name, &row, {188.0f, 0.0f}, "toggle_on",
                                              {144.0f, 84.0f}, kSettingDepth + 2);
    auto& toggle = track.GetObject().Add<Engine::Toggle>();
    toggle.onSprite = "toggle_on";
    toggle.offSprite = "toggle_off";
    return toggle;
}

// The about page, as tall as the settings card it covers.
Object& BuildAbout(World& world, Object& root, float height) {
    // The page hangs under root beside the settings panel, not inside it, so it needs its own
    // shade and its active state does not follow the panel's.
    Object& page = Kit::Node(world, Names::kPanelAbout, &root, {});
    auto& about = page.Add<UI_Panel::PanelAbout>();
    Engine::SpriteWidget& shade = Kit::Backdrop(world, &page, 0.5f, kAboutDepth);
    Object& card = Kit::Card(world, "Card", &page, {0.0f, 0.0f}, {600.0f, height}, "ABOUT_TITLE",
                             kAboutDepth + 1);
    Kit::AnchorTo(card, Pivot::Center, {});
    // The texts below sit at fixed offsets from here, while the height follows the number of
    // settings rows. With six rows the height is 882, top is 291 and the last text is at -319,
    // well above the card's edge at -441. With five rows it would be at -375 with the edge at
    // -385, so taking out a row means checking this page too.
    const float top = height * 0.5f - kHeaderHeight;  // below the header band
    Kit::Sprite(world, "Logo", &card, {0.0f, top - 95.0f}, "logo", {150.0f, 150.0f},
                kAboutDepth + 2);
    // Caption and number meet around the centre: the caption ends at -8 and the number starts at
    // 8, so either can grow outwards without moving the other.
    Kit::Term(world, "VersionCaption", &card, {-8.0f, top - 205.0f}, "ABOUT_VERSION", 34, Kit::kInk,
              kAboutDepth + 2)
        .pivot = Pivot::Right;
    Engine::Label& version = Kit::Text(world, "VersionText", &card, {8.0f, top - 205.0f}, "", 34,
                                       Kit::kInk, kAboutDepth + 2);
    version.pivot = Pivot::Left;
    about.versionText = version;
    Kit::WrappedTerm(world, "Credits", &card, {0.0f, top - 300.0f}, "CREDITS", 32, 540.0f,
                     kAboutDepth + 2);
    Kit::WrappedTerm(world, "FontCredit", &card, {0.0f, top - 415.0f}, "FONT_CREDIT", 28, 540.0f,
                     kAboutDepth + 2);
    Kit::WrappedTerm(world, "ArtCredit", &card, {0.0f, top - 525.0f}, "ART_CREDIT", 28, 540.0f,
                     kAboutDepth + 2);
    Kit::WrappedTerm(world, "CodeLicense", &card, {0.0f, top - 610.0f}, "CODE_LICENSE", 28, 540.0f,
                     kAboutDepth + 2);
    about.closeButton =
        Kit::IconButton(world, Names::kCloseButton, &card, {262.0f, height * 0.5f - 38.0f},
                        "icon_close", 88.0f, kAboutDepth + 3);
    Kit::BackTo(*about.closeButton);
    // The same 0.7 is passed to PopIn below; change the two together.
    card.SetLocalScale({0.7f, 0.7f, 1.0f});
    Entrance(page, {&Kit::FadeIn(shade.GetObject(), 0.2f), &Kit::PopIn(card, 0.7f, 0.3f, 0.0f)});
    page.SetActive(false);
    return page;
}

}  // namespace

// Works in two passes. The rows are first only listed as builders, because the card's height and
// the column's place depend on how many there are; then the card is made and the builders run,
// filling the rows and setting the handles of both panel components.
UI_Panel::PanelSetting& BuildSetting(World& world, Object& root) {
    Object& panelObject = Kit::Node(world, Names::kPanelSetting, &root, {});
    auto& panel = panelObject.Add<UI_Panel::PanelSetting>();
    auto& more = panelObject.Add<UI_Panel::PanelSettingMore>();
    Engine::SpriteWidget& shade = Kit::Backdrop(world, &panelObject, 0.5f, kSettingDepth);

    // Stays null until the ComfortRow builder has run. BuildComfortPage is given the pointer's
    // value, so it must be called after the loop over the rows.
    Engine::Button* comfort = nullptr;  // opens the help and comfort page
    // The rows, top down: a new setting is one more entry here.
    struct Row {
        const char* name;
        std::function<void(Object&)> build;
    };
    // The builders capture this function's locals by reference, so they must not be kept or run
    // after it returns.
    const std::vector<Row> rows = {
        {"SoundRow",
         [&](Object& row) {
             RowCaption(world, row, "icon_sound_on", "SETTINGS_SOUND");
             panel.soundToggle = ToggleAt(world, row, "SoundToggle");
         }},
        {"MusicRow",
         [&](Object& row) {
             RowCaption(world, row, "icon_music_on", "SETTINGS_MUSIC");
             panel.musicToggle = ToggleAt(world, row, "MusicToggle");
         }},
        {"VibrateRow",
         [&](Object& row) {
             RowCaption(world, row, "icon_vibrate", "SETTINGS_VIBRATE");
             panel.vibrateToggle = ToggleAt(world, row, "VibrateToggle");
         }},
        {"LanguageRow",
         [&](Object& row) {
             RowCaption(world, row, "", "SETTINGS_LANGUAGE");
             more.languageButton =
                 Kit::PillButton(world, "LanguageButton", &row, {130.0f, 0.0f}, "button_blue",
                                 {250.0f, 84.0f}, "LANGUAGE_NAME", kSettingDepth + 2);
         }},
        {"ComfortRow",
         [&](Object& row) {
             comfort = &Kit::PillButton(world, "ComfortButton", &row, {0.0f, -8.0f}, "button_green",
                                        {360.0f, 96.0f}, "SETTINGS_COMFORT", kSettingDepth + 2);
         }},
        {"AboutRow",
         [&](Object& row) {
             more.aboutButton =
                 Kit::PillButton(world, Names::kAboutButton, &row, {0.0f, -8.0f}, "button_purple",
                                 {300.0f, 96.0f}, "SETTINGS_ABOUT", kSettingDepth + 2);
         }},
    };
    // Six rows give 150 + 60 + 6 * 112 = 882. Of the extra 60, the column's position below uses 20
    // as the gap under the header, which leaves 40 under the last row.
    const float height = kHeaderHeight + 60.0f + kRowHeight * static_cast<float>(rows.size());
    Object& card = Kit::Card(world, "Card", &panelObject, {0.0f, 0.0f}, {600.0f, height},
                             "SETTINGS_TITLE", kSettingDepth + 1);
    Kit::AnchorTo(card, Pivot::Center, {});
    // This is the centre of the first row: for a height of 882, 441 - 150 - 20 - 56 = 215.
    Object& column = Kit::Node(world, "Rows", &card,
                               {0.0f, height * 0.5f - kHeaderHeight - 20.0f - kRowHeight * 0.5f});
    auto& grid = column.Add<Engine::Grid>();
    grid.maxPerLine = 1;
    grid.cellWidth = 520.0f;
    grid.cellHeight = kRowHeight;
    grid.pivot = Pivot::Top;
    for (const Row& row : rows) row.build(Kit::Node(world, row.name, &column, {}));
    // Comes after the loop so that the rows already exist as children when they are laid out.
    grid.Reposition();

    panel.closeButton =
        Kit::IconButton(world, Names::kCloseButton, &card, {262.0f, height * 0.5f - 38.0f},
                        "icon_close", 88.0f, kSettingDepth + 3);
    Kit::BackTo(*panel.closeButton);
    // Passing the height on keeps the about card exactly as tall as this one, so it covers it
    // however many rows there are.
    more.about = &BuildAbout(world, root, height);
    BuildComfortPage(world, root, comfort, kAboutDepth);

    card.SetLocalScale({0.7f, 0.7f, 1.0f});
    Entrance(panelObject,
             {&Kit::FadeIn(shade.GetObject(), 0.2f), &Kit::PopIn(card, 0.7f, 0.3f, 0.0f)});
    panelObject.SetActive(false);
    return panel;
}

}  // namespace App::HomeKit
