// The home scene as the scene author lays it out on the 720 x 1280 screen (y up, origin at the
// centre): the home panel, and over it, each hidden until opened, the gallery, the shop, the
// settings window and the about page.
#include "app/scenes/HomeScene.h"

#include <algorithm>
#include <functional>
#include <string>

#include "app/Content.h"
#include "app/scenes/ComfortPage.h"
#include "app/scenes/PictureView.h"
#include "app/scenes/SceneKit.h"
#include "menus/gallery/ItemLevel.h"
#include "menus/gallery/LevelRow.h"
#include "menus/gallery/PanelLevel.h"
#include "menus/home/Coin.h"
#include "menus/home/Entrance.h"
#include "menus/home/PanelHome.h"
#include "menus/home/PanelSetting.h"
#include "menus/home/PanelSettingMore.h"
#include "menus/scroll/InfiniteScrollbar.h"
#include "menus/scroll/InfiniteScroller.h"
#include "menus/shop/ItemShop.h"
#include "menus/shop/PanelShop.h"
#include "platform/animation.h"
#include "platform/app.h"
#include "platform/render/Camera.h"
#include "platform/tween.h"
#include "platform/widgets.h"
#include "play/picture/PictureTap.h"
#include "services/notifications/NotificationManager.h"

namespace App {

namespace {

using Data::PriceInfo;
using Data::PriceType;
using Engine::Object;
using Engine::Pivot;
using Engine::Vec2;
using Engine::World;

// Depth bands, bottom to top.
constexpr int kHomeDepth = 10;
constexpr int kPageDepth = 30;
constexpr int kPictureDepth = 45;
constexpr int kSettingDepth = 60;
constexpr int kAboutDepth = 70;

constexpr Engine::Color kPaper{0.96f, 0.95f, 0.92f, 1.0f};

// Gallery cells: two thumbnails a row.
constexpr Vec2 kRowSize{680.0f, 340.0f};
constexpr float kThumbGap = 330.0f;

// Shop cells: four pens a row.
constexpr float kShopCellW = 172.0f;
constexpr float kShopCellH = 244.0f;

// A page's own paper over the whole screen, which keeps the pointer from what lies below.
void Paper(World& world, Object& page, int depth) {
    Kit::Backdrop(world, &page, 1.0f, depth).color = kPaper;
}

void Entrance(Object& panel, std::initializer_list<Engine::Tween*> tweens) {
    auto& e = panel.Add<UI_Panel::Entrance>();
    for (Engine::Tween* t : tweens) e.tweens.emplace_back(t);
}

// A coin counter that follows the balance, as on the game screen: the coin on the left end
// of a white tag with the count in ink.
Object& CoinCounter(World& world, Object* parent, int depth) {
    Object& coins = Kit::Node(world, "Coins", parent, {});
    Kit::Sliced(world, "Tag", &coins, {12.0f, 0.0f}, "panel", {180.0f, 64.0f}, 64.0f, 0.45f, depth);
    Kit::Sprite(world, "Coin", &coins, {-74.0f, 2.0f}, "coin", {68.0f, 68.0f}, depth + 1);
    Engine::Label& text =
        Kit::Text(world, "CoinText", &coins, {-32.0f, 0.0f}, "0", 40, Kit::kInk, depth + 1);
    text.pivot = Pivot::Left;
    coins.Add<UI_Panel::Coin>().coinText = text;
    return coins;
}

// A page header: the title, a home button top left and the coins top right.
Engine::Button& PageHeader(World& world, Object& page, const std::string& titleTerm, int depth) {
    Object& top = Kit::Node(world, "Top", &page, {});
    Kit::AnchorTo(top, Pivot::Top, {});
    // Between the home button and the coins, however long the title is in a language.
    Kit::Term(world, "Title", &top, {-24.0f, -78.0f}, titleTerm, 48, Kit::kInk, depth + 1);
    Engine::Button& home =
        Kit::IconButton(world, "HomeButton", &page, {}, "icon_home", 104.0f, depth + 2);
    Kit::AnchorTo(home.GetObject(), Pivot::TopLeft, {72.0f, -78.0f});
    Kit::BackTo(home);
    Object& coins = CoinCounter(world, &page, depth + 1);
    Kit::AnchorTo(coins, Pivot::TopRight, {-116.0f, -78.0f});
    return home;
}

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
        Kit::PillButton(world, "PlayButton", &center, {0.0f, -160.0f}, "button_green",
                        {420.0f, 150.0f}, "HOME_PLAY", kHomeDepth + 1);
    panel.playButton = play;

    struct Menu {
        const char* name;
        const char* icon;
        const char* term;
        float x;
    };
    const Menu menus[] = {{"LevelButton", "icon_gallery", "HOME_LEVELS", -210.0f},
                          {"ShopButton", "icon_shop", "HOME_SHOP", 0.0f},
                          {"SettingButton", "icon_settings", "HOME_SETTINGS", 210.0f}};
    Engine::Button* buttons[3] = {};
    Engine::TweenScale* pops[3] = {};
    for (int i = 0; i < 3; ++i) {
        Object& slot =
            Kit::Node(world, std::string(menus[i].name) + "Slot", &center, {menus[i].x, -390.0f});
        buttons[i] = &Kit::IconButton(world, menus[i].name, &slot, {}, menus[i].icon, 132.0f,
                                      kHomeDepth + 1);
        Kit::Term(world, "Caption", &slot, {0.0f, -100.0f}, menus[i].term, 32, Kit::kInk,
                  kHomeDepth + 1);
        slot.SetLocalScale({0.7f, 0.7f, 1.0f});
        pops[i] = &Kit::PopIn(slot, 0.7f, 0.35f, 0.08f * static_cast<float>(i + 1));
    }
    panel.levelButton = *buttons[0];
    panel.shopButton = *buttons[1];
    panel.settingButton = *buttons[2];

    play.GetObject().SetLocalScale({0.8f, 0.8f, 1.0f});
    logo.GetObject().SetLocalScale({0.85f, 0.85f, 1.0f});
    Entrance(panelObject,
             {&Kit::PopIn(logo.GetObject(), 0.85f, 0.45f, 0.0f),
              &Kit::PopIn(play.GetObject(), 0.8f, 0.4f, 0.05f), pops[0], pops[1], pops[2]});
    return panel;
}

// Settings rows, one under the other in a column that the card grows to hold.
constexpr float kRowHeight = 112.0f;
constexpr float kHeaderHeight = 150.0f;  // the card's header band at 600 wide

// An icon and a caption on the left of a row.
void RowCaption(World& world, Object& row, const std::string& icon, const std::string& term) {
    float x = -250.0f;
    if (!icon.empty()) {
        Kit::Sprite(world, "Icon", &row, {-214.0f, 0.0f}, icon, {84.0f, 84.0f}, kSettingDepth + 2);
        x = -156.0f;
    }
    Kit::Term(world, "Caption", &row, {x, 0.0f}, term, 40, Kit::kInk, kSettingDepth + 2).pivot =
        Pivot::Left;
}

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
    Object& page = Kit::Node(world, "PanelAbout", &root, {});
    auto& about = page.Add<UI_Panel::PanelAbout>();
    Kit::Backdrop(world, &page, 0.5f, kAboutDepth);
    Object& card = Kit::Card(world, "Card", &page, {0.0f, 0.0f}, {600.0f, height}, "ABOUT_TITLE",
                             kAboutDepth + 1);
    Kit::AnchorTo(card, Pivot::Center, {});
    const float top = height * 0.5f - kHeaderHeight;  // below the header band
    Kit::Sprite(world, "Logo", &card, {0.0f, top - 95.0f}, "logo", {150.0f, 150.0f},
                kAboutDepth + 2);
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
        Kit::IconButton(world, "CloseButton", &card, {262.0f, height * 0.5f - 38.0f}, "icon_close",
                        88.0f, kAboutDepth + 3);
    Kit::BackTo(*about.closeButton);
    card.SetLocalScale({0.7f, 0.7f, 1.0f});
    Entrance(page, {&Kit::PopIn(card, 0.7f, 0.3f, 0.0f)});
    page.SetActive(false);
    return page;
}

UI_Panel::PanelSetting& BuildSetting(World& world, Object& root) {
    Object& panelObject = Kit::Node(world, "PanelSetting", &root, {});
    auto& panel = panelObject.Add<UI_Panel::PanelSetting>();
    auto& more = panelObject.Add<UI_Panel::PanelSettingMore>();
    Kit::Backdrop(world, &panelObject, 0.5f, kSettingDepth);

    Engine::Button* comfort = nullptr;  // opens the help and comfort page
    // The rows, top down: a new setting is one more entry here.
    struct Row {
        const char* name;
        std::function<void(Object&)> build;
    };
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
                 Kit::PillButton(world, "AboutButton", &row, {0.0f, -8.0f}, "button_purple",
                                 {300.0f, 96.0f}, "SETTINGS_ABOUT", kSettingDepth + 2);
         }},
    };
    const float height = kHeaderHeight + 60.0f + kRowHeight * static_cast<float>(rows.size());
    Object& card = Kit::Card(world, "Card", &panelObject, {0.0f, 0.0f}, {600.0f, height},
                             "SETTINGS_TITLE", kSettingDepth + 1);
    Kit::AnchorTo(card, Pivot::Center, {});
    Object& column = Kit::Node(world, "Rows", &card,
                               {0.0f, height * 0.5f - kHeaderHeight - 20.0f - kRowHeight * 0.5f});
    auto& grid = column.Add<Engine::Grid>();
    grid.maxPerLine = 1;
    grid.cellWidth = 520.0f;
    grid.cellHeight = kRowHeight;
    grid.pivot = Pivot::Top;
    for (const Row& row : rows) row.build(Kit::Node(world, row.name, &column, {}));
    grid.Reposition();

    panel.closeButton =
        Kit::IconButton(world, "CloseButton", &card, {262.0f, height * 0.5f - 38.0f}, "icon_close",
                        88.0f, kSettingDepth + 3);
    Kit::BackTo(*panel.closeButton);
    more.about = &BuildAbout(world, root, height);
    BuildComfortPage(world, root, comfort, kAboutDepth);

    card.SetLocalScale({0.7f, 0.7f, 1.0f});
    Entrance(panelObject, {&Kit::PopIn(card, 0.7f, 0.3f, 0.0f)});
    panelObject.SetActive(false);
    return panel;
}

// One gallery thumbnail: the frame, the snapshot inside it and the level number under it; a
// tap on a finished one opens it in the picture view.
Object& Thumbnail(World& world, Object& row, float x, Engine::Ref<UI_Panel::PanelPicture> view) {
    Object& o = Kit::Node(world, "LevelItem", &row, {x, 0.0f});
    auto& item = o.Add<Item::ItemLevel>();
    Engine::SpriteWidget& frame =
        Kit::Sliced(world, "Frame", &o, {0.0f, 0.0f}, "picture_gray", {300.0f, 308.0f}, 40.0f,
                    300.0f / 288.0f, kPageDepth + 1);
    item.s = frame;
    auto& tap = frame.GetObject().Add<Item::PictureTap>();
    tap.button = frame.GetObject().Add<Engine::Button>();
    tap.view = view;
    const Engine::Ref<Item::ItemLevel> shown(&item);
    tap.level = [shown] { return shown ? shown->itemId : 0; };
    auto& image = Kit::Node(world, "Picture", &o, {0.0f, 22.0f}).Add<Engine::ImageWidget>();
    image.size = {212.0f, 212.0f};
    image.depth = kPageDepth + 2;
    item.levelImage = image;
    item.idText =
        Kit::Text(world, "IdText", &o, {0.0f, -110.0f}, "", 38, Kit::kInk, kPageDepth + 2);
    return o;
}

Engine::Template GalleryRow(Engine::Ref<UI_Panel::PanelPicture> view) {
    return [view](World& world, Object* parent) -> Object& {
        Object& o = world.CreateObject("Row", parent);
        auto& row = o.Add<Scroll::LevelRow>();
        row.items.emplace_back(Thumbnail(world, o, -kThumbGap * 0.5f, view).Get<Item::ItemLevel>());
        row.items.emplace_back(Thumbnail(world, o, kThumbGap * 0.5f, view).Get<Item::ItemLevel>());
        return o;
    };
}

UI_Panel::PanelLevel& BuildGallery(World& world, Object& root, const GameAssets& assets,
                                   Engine::Ref<UI_Panel::PanelPicture> pictureView) {
    Object& page = Kit::Node(world, "PanelLevel", &root, {});
    auto& panel = page.Add<UI_Panel::PanelLevel>();
    const int packSize =
        assets.catalogue ? static_cast<int>(assets.catalogue->lvDataList.size()) : 0;
    panel.playableLimit = std::min(assets.totalLevel, packSize);
    Paper(world, page, kPageDepth - 1);
    panel.homeButton = PageHeader(world, page, "GALLERY_TITLE", kPageDepth);

    Object& area = Kit::Node(world, "Area", &page, {});
    Kit::AnchorTo(area, Pivot::Center, {0.0f, -70.0f});
    Object& view = Kit::Node(world, "Scroller", &area, {});
    auto& clip = view.Add<Engine::ClipPanel>();
    clip.size = {kRowSize.x, 1030.0f};
    clip.depth = kPageDepth;
    auto& scroll = view.Add<Engine::ScrollView>();
    scroll.movement = Engine::ScrollView::Movement::Vertical;
    scroll.contentPivot = Pivot::Top;
    auto& scroller = view.Add<Scroll::InfiniteScroller>();
    scroller.Prefab = GalleryRow(pictureView);
    scroller.ItemSize = kRowSize;
    scroller.Springer = &view.Add<Engine::SpringPanel>();
    scroller.Springer->SetEnabled(false);
    panel.scroller = scroller;

    Object& bar = Kit::Node(world, "Scrollbar", &area, {350.0f, 0.0f});
    Kit::Sliced(world, "Track", &bar, {}, "scrollbar_track", {14.0f, 1000.0f}, 6.0f, 1.0f,
                kPageDepth + 3)
        .color.a = 0.6f;
    auto& thumb =
        Kit::Sprite(world, "Thumb", &bar, {}, "scrollbar_thumb", {14.0f, 1000.0f}, kPageDepth + 4);
    auto& scrollbar = bar.Add<InfiniteScrollbar>();
    scrollbar.Foreground = thumb;
    scroller.Scrollbar = scrollbar;

    area.SetLocalScale({1.0f, 1.0f, 1.0f});
    Entrance(page, {&Kit::FadeIn(page, 0.2f)});
    page.SetActive(false);
    return panel;
}

// One pen offer: the card (its preview button) with the pen, the lock, and the action button
// with the price, "use" or "in use".
Engine::Template ShopItem() {
    return [](World& world, Object* parent) -> Object& {
        Object& o = world.CreateObject("ShopItem", parent);
        auto& item = o.Add<Item::ItemShop>();
        const int d = kPageDepth + 1;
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
        Engine::Button& action = Kit::PillButton(world, "BuyButton", &o, {0.0f, -86.0f},
                                                 "button_yellow", {160.0f, 62.0f}, "", d);
        item.button = action;
        item.usingText = Kit::Term(world, "UsingText", &action.GetObject(), {0.0f, 3.0f},
                                   "SHOP_USING", 28, Kit::kWhite, d + 1);
        item.useText = Kit::Term(world, "UseText", &action.GetObject(), {0.0f, 3.0f}, "SHOP_USE",
                                 30, Kit::kWhite, d + 1);
        Engine::Label& price = Kit::Text(world, "PriceText", &action.GetObject(), {16.0f, 3.0f}, "",
                                         32, Kit::kWhite, d + 2);
        price.outlineColor = {0.45f, 0.3f, 0.0f, 0.45f};
        item.priceText = price;
        item.iconPrice =
            Kit::Sprite(world, "IconPrice", &price.GetObject(), {-60.0f, 0.0f}, "coin", {}, d + 3);
        for (Engine::Label* l : {item.usingText.Get(), item.useText.Get()})
            l->outlineColor = {0.1f, 0.1f, 0.2f, 0.25f};
        return o;
    };
}

UI_Panel::PanelShop& BuildShop(World& world, Object& root) {
    Object& page = Kit::Node(world, "PanelShop", &root, {});
    auto& panel = page.Add<UI_Panel::PanelShop>();
    Paper(world, page, kPageDepth - 1);
    panel.homeButton = PageHeader(world, page, "SHOP_TITLE", kPageDepth);
    panel.priceList = PenOffers();
    panel.itemLevelPrefab = ShopItem();

    Object& preview = Kit::Node(world, "Preview", &page, {});
    Kit::AnchorTo(preview, Pivot::Top, {0.0f, -330.0f});
    Kit::Sliced(world, "Stage", &preview, {}, "picture_blue", {400.0f, 290.0f}, 40.0f,
                290.0f / 296.0f, kPageDepth);
    auto& anim =
        Kit::Node(world, "PenAnim", &preview, {0.0f, 0.0f}).Add<Engine::SkeletonAnimation>();
    anim.rigName = "pen";
    anim.depth = kPageDepth + 1;
    preview.SetLocalScale({0.9f, 0.9f, 1.0f});
    panel.penAnim = anim;

    Object& offers = Kit::Node(world, "Offers", &page, {});
    auto& anchor = Kit::AnchorTo(offers, Pivot::Top, {0.0f, -590.0f});
    anchor.SetEnabled(false);
    panel.anchor = anchor;
    Object& gridObject = Kit::Node(world, "Grid", &offers, {});
    auto& grid = gridObject.Add<Engine::Grid>();
    grid.cellWidth = kShopCellW;
    grid.cellHeight = kShopCellH;
    grid.maxPerLine = 4;
    grid.pivot = Pivot::Top;
    panel.grid = grid;

    Entrance(page, {&Kit::FadeIn(page, 0.2f)});
    page.SetActive(false);
    return panel;
}

// Each visit of home lays the reminder schedule out afresh.
void PlaceHomeServices(World& world) {
    world.CreateObject("NotificationManager")
        .Add<Controller::NotificationManager>()
        .notificationData = LoadNotificationSchedule(world, Platform::App().contentDir);
}

}  // namespace

std::vector<PriceInfo> PenOffers() {
    // Pens 2 and 5 are the ones the completion panel unlocks after levels 10 and 25; the coin
    // prices are a few levels' pay (10 coins a level).
    return {{PriceType::Price, 0},  {PriceType::Price, 30}, {PriceType::Level, 10},
            {PriceType::Watch, 3},  {PriceType::Price, 60}, {PriceType::Level, 25},
            {PriceType::Watch, 4},  {PriceType::Price, 90}, {PriceType::Watch, 6},
            {PriceType::Price, 150}};
}

void BuildHomeScene(World& world, const GameAssets& assets, const SceneSettings& /*settings*/) {
    Kit::EnsureArt(world);
    world.CreateObject("Main Camera").Add<Engine::Camera>().backgroundColor = kPaper;
    Object& root = world.CreateObject("Home");

    UI_Panel::PanelHome& home = BuildHomePanel(world, root);
    // The picture view opens over the gallery, under settings.
    UI_Panel::PanelPicture& picture =
        BuildPictureView(world, &root, assets.catalogue, kPictureDepth);
    home.level = BuildGallery(world, root, assets, picture);
    home.shop = BuildShop(world, root);
    home.setting = BuildSetting(world, root);
    PlaceHomeServices(world);
}

}  // namespace App
