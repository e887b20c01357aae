// The game screen as the scene author lays it out on the 720 x 1280 screen (y up, origin at
// the centre): the heads-up bar at the top, the palette at the bottom, the praise popup over
// the picture, and the completion, pen-unlocked and coming-soon panels above everything.
#include <string>
#include <vector>

#include "app/scenes/GameScene.h"
#include "app/scenes/SceneKit.h"
#include "frame/data/PlayOptions.h"
#include "platform/animation.h"
#include "platform/localisation.h"
#include "platform/names.h"
#include "platform/render/Camera.h"
#include "platform/tween.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/SpriteWidget.h"
#include "platform/widgets/TextInput.h"
#include "platform/widgets/Widget.h"
#include "play/access/InterfaceLayout.h"
#include "play/access/RegionPatterns.h"
#include "play/access/SwatchMarks.h"
#include "play/color/ColorItem.h"
#include "play/controller/ViewAboveInset.h"
#include "play/ui/CoinFlight.h"
#include "play/ui/Hints.h"
#include "play/ui/PanelComingSoon.h"
#include "play/ui/PanelGame.h"
#include "play/ui/PanelUnlock.h"
#include "play/ui/PanelWin.h"
#include "play/ui/TextPopup.h"
#include "play/ui/UI.h"

namespace App {

namespace {

using Engine::Object;
using Engine::Vec2;
using Engine::World;

// Depth bands, bottom to top.
constexpr int kHudDepth = 10;
// A band must be wide enough for the offsets its builder adds: the palette's reaches 25 with the
// text of the pick hint, still below the hold hints at 30.
constexpr int kPaletteDepth = 20;
constexpr int kHintDepth = 30;
constexpr int kPopupDepth = 40;
constexpr int kPanelDepth = 50;
// Must stay above the completion panel, whose own widgets reach kPanelDepth + 4 = 54.
constexpr int kUnlockDepth = 70;

// The completion card; the pen-unlocked card takes the same place to cover it.
constexpr Vec2 kWinCardPos{0.0f, 20.0f};
// Places on a card are measured from its centre, so this height runs from -430 to 430: the bottom
// buttons at -302, 112 high, end at -358, inside the card.
constexpr Vec2 kWinCardSize{600.0f, 860.0f};

constexpr int kSwatchCount = 3;
constexpr float kSwatchSize = 124.0f;
// From centre to centre: 176 - 124 leaves 52 units between two swatches, and the row spans 2 * 176
// + 124 = 476 of the 600-wide palette card.
constexpr float kSwatchGap = 176.0f;

using Kit::AnchorTo;
using Kit::FadeIn;
using Kit::PopIn;
using Kit::WrappedTerm;

UI_Panel::PanelGame& BuildHud(World& world, Object& root, const GameAssets& assets,
                              const SceneSettings& settings) {
    Object& hud = Kit::Node(world, Names::kPanelGame, &root, {0.0f, 0.0f});
    auto& panel = hud.Add<UI_Panel::PanelGame>();
    panel.lvData = assets.catalogue;

    Engine::Button& home =
        Kit::IconButton(world, Names::kHomeButton, &hud, {}, "icon_home", 104.0f, kHudDepth + 2);
    AnchorTo(home.GetObject(), Engine::Pivot::TopLeft, {72.0f, -76.0f});
    Kit::BackTo(home);
    panel.homeButton = home;
    Engine::Button& undo =
        Kit::IconButton(world, Names::kBackButton, &hud, {}, "icon_undo", 104.0f, kHudDepth + 2);
    AnchorTo(undo.GetObject(), Engine::Pivot::TopRight, {-72.0f, -76.0f});
    panel.backButton = undo;

    Object& top = Kit::Node(world, "Top", &hud, {});
    AnchorTo(top, Engine::Pivot::Top, {});
    Engine::Label& level = Kit::Term(world, "LevelText", &top, {0.0f, -72.0f}, "LEVEL_LABEL", 54,
                                     Kit::kInk, kHudDepth + 1);
    panel.levelText = level.GetObject().Get<Engine::LocalizeParams>();

    // Coins: a counter, the coin on the left end of a white tag with the count in ink.
    Object& coins = Kit::Node(world, "Coins", &top, {0.0f, -146.0f});
    Kit::Sliced(world, "Tag", &coins, {12.0f, 0.0f}, "panel", {168.0f, 64.0f}, 64.0f, 0.45f,
                kHudDepth);
    Kit::Sprite(world, "Coin", &coins, {-68.0f, 2.0f}, "coin", {68.0f, 68.0f}, kHudDepth + 1);
    Engine::Label& coinText = Kit::Text(world, Names::kCoinText, &coins, {-26.0f, 0.0f}, "0", 40,
                                        Kit::kInk, kHudDepth + 1);
    coinText.pivot = Engine::Pivot::Left;
    panel.coinText = coinText;

    // The reference picture, framed, below the undo button.
    Object& reference = Kit::Node(world, "Reference", &hud, {});
    AnchorTo(reference, Engine::Pivot::TopRight, {-84.0f, -214.0f});
    Kit::Sliced(world, "Frame", &reference, {0.0f, 0.0f}, "picture_blue", {128.0f, 132.0f}, 40.0f,
                0.45f, kHudDepth);
    auto& icon = Kit::Node(world, "Icon", &reference, {0.0f, 3.0f}).Add<Engine::ImageWidget>();
    icon.depth = kHudDepth + 1;
    icon.size = {100.0f, 100.0f};
    panel.icon = icon;
    panel.iconMaxSize = 100.0f;

    if (settings.quickLevel) {
        Object& quick = Kit::Node(world, "QuickLevel", &hud, {});
        AnchorTo(quick, Engine::Pivot::TopLeft, {126.0f, -214.0f});
        Engine::SpriteWidget& field =
            Kit::Sliced(world, "Field", &quick, {0.0f, 0.0f}, "button_gray", {170.0f, 72.0f}, 44.0f,
                        72.0f / 96.0f, kHudDepth);
        field.color = {1.0f, 1.0f, 1.0f, 0.6f};
        auto& input = Kit::Node(world, "Input", &field.GetObject(), {}).Add<Engine::TextInput>();
        input.size = {170.0f, 72.0f};
        input.depth = kHudDepth + 1;
        input.label = Kit::Text(world, "InputText", &input.GetObject(), {0.0f, 2.0f}, "", 36,
                                Kit::kInk, kHudDepth + 2);
        input.placeholder = world.GetSystem<Engine::Localisation>().Get("QUICK_LEVEL_HINT");
        input.validation = Engine::TextInput::Validation::Integer;
        input.characterLimit = 5;
        panel.input = input;
        panel.quickLevelButton =
            Kit::PillButton(world, "QuickLevelButton", &quick, {140.0f, 0.0f}, "button_blue",
                            {100.0f, 72.0f}, "QUICK_LEVEL", kHudDepth + 1);
    }
    return panel;
}

// The palette's card reaches this far above the screen's bottom (or the banner) as authored.
constexpr float kPaletteLift = 146.0f;
constexpr float kPaletteCardH = 236.0f;
// With colour names the card grows down to hold them, and the palette rises by as much as
// the card would reach below the screen.
constexpr float kNamesRoom = 40.0f;
constexpr float kNamesLift = 20.0f;

// Returns how much higher than authored the palette now reaches.
float BuildPalette(World& world, Object& root, Controller::UI& ui) {
    Object& picker = Kit::Node(world, Names::kColorPicker, &root, {});
    const bool names = Data::PlayOptions::ColorNames();
    const float lift = kPaletteLift + (names ? kNamesLift : 0.0f);
    AnchorTo(picker, Engine::Pivot::Bottom, {0.0f, lift});
    const float cardH = kPaletteCardH + (names ? kNamesRoom : 0.0f);
    Kit::Sliced(world, "Card", &picker, {0.0f, (kPaletteCardH - cardH) * 0.5f}, "panel",
                {600.0f, cardH}, 64.0f, 0.9f, kPaletteDepth);
    Kit::Term(world, "Hint", &picker, {0.0f, 70.0f}, "PICK_COLOR", 34, Kit::kInk,
              kPaletteDepth + 1);
    for (int i = 0; i < kSwatchCount; ++i) {
        const float x = (static_cast<float>(i) - (kSwatchCount - 1) * 0.5f) * kSwatchGap;
        Engine::Button& button =
            Kit::IconButton(world, Names::kSwatch + std::to_string(i), &picker, {x, -24.0f},
                            "swatch", kSwatchSize, kPaletteDepth + 2);
        button.pressedScale = 0.9f;
        Kit::Sprite(world, "Ring", &button.GetObject(), {0.0f, 0.0f}, "swatch_ring",
                    {kSwatchSize, kSwatchSize}, kPaletteDepth + 3);
        auto& item = button.GetObject().Add<Item::ColorItem>();
        item.button = button;
        ui.colorItems.emplace_back(item);
        // The colour's name under the swatch and its pattern on it, when the player asks.
        auto& marks = button.GetObject().Add<Item::SwatchMarks>();
        marks.item = item;
        marks.slot = static_cast<size_t>(i);
        Engine::Label& name = Kit::Text(world, "ColorName", &button.GetObject(), {0.0f, -84.0f}, "",
                                        26, Kit::kInk, kPaletteDepth + 4);
        name.GetObject().SetActive(false);
        marks.nameLabel = name;
        Engine::Object& face = Kit::Node(world, "ColorPattern", &button.GetObject(), {});
        auto& pattern = face.Add<Engine::SpriteWidget>();
        pattern.size = {kSwatchSize, kSwatchSize};
        pattern.depth = kPaletteDepth + 4;
        face.SetActive(false);
        marks.pattern = pattern;
    }
    ui.colorPicker = picker;
    picker.SetActive(false);
    const float scale = Data::PlayOptions::LargeText() ? Item::InterfaceLayout::kLargeScale : 1.0f;
    const float top = (lift + kPaletteCardH * 0.5f) * scale;
    return top - (kPaletteLift + kPaletteCardH * 0.5f);
}

// Builds the bubble with its two tweens on one object and gives TextPopup the label and both
// tweens. The tweens start disabled, so nothing moves until they are enabled.
void BuildPopup(World& world, Object& root, Controller::UI& ui) {
    // The popup rests at its parent's origin, over the upper part of the picture, low enough
    // that its highest drift stays under the top bar.
    Object& anchor = Kit::Node(world, "PopupAnchor", &root, {0.0f, 140.0f});
    Engine::SpriteWidget& bubble = Kit::Sprite(world, "TextPopup", &anchor, {0.0f, 0.0f},
                                               "popup_bubble", {384.0f, 192.0f}, kPopupDepth);
    bubble.alpha = 0.0f;  // waits unseen for its first praise
    Object& popupObject = bubble.GetObject();
    Engine::Label& label =
        Kit::Text(world, "Text", &popupObject, {0.0f, 24.0f}, "", 60, Kit::kInk, kPopupDepth + 1);
    label.outlineColor = {1.0f, 1.0f, 1.0f, 1.0f};
    label.outlineWidth = 4.0f;

    auto& scale = popupObject.Add<Engine::TweenScale>();
    scale.from = {0.3f, 0.3f, 1.0f};
    scale.to = {1.0f, 1.0f, 1.0f};
    scale.duration = 0.35f;
    // BackOut runs a little past full size and settles back, which gives the bubble its bounce.
    scale.curve = Engine::Ease::BackOut;
    scale.SetEnabled(false);
    auto& alpha = popupObject.Add<Engine::TweenAlpha>();
    alpha.from = 1.0f;
    alpha.to = 0.0f;
    alpha.duration = 0.7f;
    // Started together with the growth, which takes 0.35 s, the fade begins at 0.25 s and ends at
    // 0.95 s. EaseIn keeps its first part faint, so the bubble is still nearly solid when it
    // reaches full size.
    alpha.delay = 0.25f;
    alpha.curve = Engine::Ease::EaseIn;
    alpha.SetEnabled(false);

    auto& popup = popupObject.Add<Item::TextPopup>();
    popup.text = label;
    popup.scale = scale;
    popup.alpha = alpha;
    popup.colorList = {{1.0f, 0.55f, 0.2f, 1.0f},
                       {0.31f, 0.64f, 0.97f, 1.0f},
                       {0.3f, 0.72f, 0.36f, 1.0f},
                       {0.61f, 0.45f, 0.93f, 1.0f},
                       {0.95f, 0.36f, 0.45f, 1.0f}};
    popup.tmp = {90.0f, 60.0f, 0.0f};
    ui.textPopup = popup;
}

// First-time hints, yellow tags under the picture: the hold hints where the palette shows (it
// is hidden while they are), the pick hint on the palette in place of its title.
void BuildHints(World& world, Object& root, Controller::UI& ui) {
    Object& hintsObject = Kit::Node(world, "Hints", &root, {});
    AnchorTo(hintsObject, Engine::Pivot::Bottom, {0.0f, 0.0f});
    auto& hints = hintsObject.Add<Item::Hints>();
    const auto tag = [&](const std::string& name, const std::string& term, float y,
                         int depth) -> Object& {
        constexpr Vec2 kSize{420.0f, 76.0f};
        Engine::SpriteWidget& face =
            Kit::Sliced(world, name, &hintsObject, {0.0f, y}, "button_yellow", kSize, 44.0f,
                        kSize.y / 96.0f, depth);
        Kit::Term(world, "Text", &face.GetObject(), {0.0f, 3.0f}, term, 36, Kit::kInk, depth + 1);
        face.GetObject().SetActive(false);
        return face.GetObject();
    };
    hints.holdToDraw = tag("HoldToDraw", "HINT_DRAW", 180.0f, kHintDepth);
    // On the palette's title, wherever the palette stands.
    const float lift = kPaletteLift + (Data::PlayOptions::ColorNames() ? kNamesLift : 0.0f);
    hints.pickColour = tag("PickColour", "HINT_PICK", lift + 76.0f, kPaletteDepth + 4);
    hints.holdToPaint = tag("HoldToPaint", "HINT_PAINT", 180.0f, kHintDepth);
    hints.pickReplaces = ui.colorPicker->FindChild("Hint");
}

UI_Panel::PanelUnlock& BuildUnlock(World& world, Object& root) {
    Object& panelObject = Kit::Node(world, Names::kPanelUnlock, &root, {});
    auto& panel = panelObject.Add<UI_Panel::PanelUnlock>();
    Engine::SpriteWidget& shade = Kit::Backdrop(world, &panelObject, 0.55f, kUnlockDepth);
    // The completion card's size and place, so that it covers that card whole, header too.
    Object& card = Kit::Card(world, "Card", &panelObject, kWinCardPos, kWinCardSize, "UNLOCK_TITLE",
                             kUnlockDepth + 1);
    Kit::Sprite(world, "Glow", &card, {0.0f, 110.0f}, "star", {280.0f, 280.0f}, kUnlockDepth + 2)
        .color = {1.0f, 1.0f, 1.0f, 0.35f};
    auto& anim = Kit::Node(world, "Pen", &card, {0.0f, 110.0f}).Add<Engine::SkeletonAnimation>();
    anim.rigName = "pen";
    anim.depth = kUnlockDepth + 3;
    panel.anim = anim;
    WrappedTerm(world, "Text", &card, {0.0f, -120.0f}, "UNLOCK_TEXT", 34, 470.0f, kUnlockDepth + 2);
    Engine::Button& close =
        Kit::PillButton(world, Names::kCloseButton, &card, {0.0f, -302.0f}, "button_green",
                        {300.0f, 112.0f}, "UNLOCK_CLOSE", kUnlockDepth + 2);
    Kit::BackTo(close);
    panel.closeButton = close;
    // Pops in over the completion card each time, and shrinks away when closed; with reduced
    // motion it only fades.
    Kit::Motion(panelObject, {&FadeIn(shade.GetObject(), 0.2f), &PopIn(card, 0.6f, 0.4f, 0.0f)});
    panelObject.SetActive(false);
    return panel;
}

UI_Panel::PanelWin& BuildWin(World& world, Object& root, UI_Panel::PanelUnlock& unlock) {
    Object& panelObject = Kit::Node(world, Names::kPanelWin, &root, {});
    auto& panel = panelObject.Add<UI_Panel::PanelWin>();
    Engine::SpriteWidget& backdrop = Kit::Backdrop(world, &panelObject, 0.45f, kPanelDepth);
    backdrop.alpha = 0.0f;
    Object& card = Kit::Card(world, "Card", &panelObject, kWinCardPos, kWinCardSize, "WIN_TITLE",
                             kPanelDepth + 1);
    card.SetLocalScale({0.6f, 0.6f, 1.0f});
    // The picture's name, under the title.
    panel.pictureName =
        Kit::Text(world, "PictureName", &card, {0.0f, 250.0f}, "", 40, Kit::kInk, kPanelDepth + 2);

    // The finished picture in a frame, a star on its corner; the star alone when the picture
    // could not be kept.
    Object& frame = Kit::Node(world, "Picture", &card, {0.0f, 100.0f});
    Kit::Sliced(world, "Frame", &frame, {0.0f, 0.0f}, "picture_blue", {250.0f, 257.0f}, 40.0f, 0.6f,
                kPanelDepth + 2);
    auto& picture = Kit::Node(world, "Image", &frame, {0.0f, 3.0f}).Add<Engine::ImageWidget>();
    picture.size = {216.0f, 216.0f};
    picture.depth = kPanelDepth + 3;
    panel.picture = picture;
    Kit::Sprite(world, "Star", &card, {0.0f, 100.0f}, "star", {190.0f, 190.0f}, kPanelDepth + 2);
    panel.star = card.FindChild("Star");
    auto& anim = Kit::Node(world, "Water", &card, {0.0f, 100.0f}).Add<Engine::SkeletonAnimation>();
    anim.rigName = "win";
    anim.depth = kPanelDepth + 3;
    panel.winAnim = anim;

    Object& reward = Kit::Node(world, "Reward", &card, {0.0f, -72.0f});
    Kit::Sprite(world, "Coin", &reward, {-52.0f, 0.0f}, "coin", {72.0f, 72.0f}, kPanelDepth + 2);
    // The amount starts just right of the coin, however wide it is.
    Engine::Label& amount = Kit::Term(world, "Amount", &reward, {-8.0f, 2.0f}, "WIN_REWARD", 60,
                                      Kit::kGold, kPanelDepth + 2);
    amount.pivot = Engine::Pivot::Left;
    amount.GetObject().Get<Engine::LocalizeParams>()->SetParameterValue(
        "COINS", std::to_string(UI_Panel::PanelWin::kWinCoins));

    // The title says how the level went; the wiring gives its term.
    if (Object* title = card.FindChild("Title")) panel.title = title->Get<Engine::LocalizedLabel>();

    // The coin counter where the heads-up bar keeps it (hidden under this panel): the reward's
    // coins fly to it one by one. A larger interface grows the card towards the top of the
    // screen: the counter rises to stay clear of it.
    Object& top = Kit::Node(world, "Top", &panelObject, {});
    AnchorTo(top, Engine::Pivot::Top, {});
    const float counterY = Data::PlayOptions::LargeText() ? -50.0f : -146.0f;
    Object& counter = Kit::Node(world, "Coins", &top, {0.0f, counterY});
    Kit::Sliced(world, "Tag", &counter, {12.0f, 0.0f}, "panel", {168.0f, 64.0f}, 64.0f, 0.45f,
                kPanelDepth + 2);
    Engine::SpriteWidget& counterCoin = Kit::Sprite(world, "Coin", &counter, {-68.0f, 2.0f}, "coin",
                                                    {68.0f, 68.0f}, kPanelDepth + 3);
    Engine::Label& counterText = Kit::Text(world, "WinCoinText", &counter, {-26.0f, 0.0f}, "", 40,
                                           Kit::kInk, kPanelDepth + 3);
    counterText.pivot = Engine::Pivot::Left;
    auto& flight = Kit::Node(world, "FlyingCoins", &panelObject, {}).Add<Item::CoinFlight>();
    flight.from = reward.FindChild("Coin");
    flight.to = counterCoin.GetObject();
    flight.counter = counterText;
    flight.coinPrefab = [](World& w, Object* parent) -> Object& {
        return Kit::Sprite(w, "FlyingCoin", parent, {}, "coin", {60.0f, 60.0f}, kPanelDepth + 6)
            .GetObject();
    };
    flight.calm = Data::PlayOptions::ReducedMotion();
    flight.held = [ref = Engine::Ref<UI_Panel::PanelUnlock>(&unlock)] {
        const UI_Panel::PanelUnlock* u = ref.Get();
        return u && u->GetObject().ActiveInHierarchy();
    };
    panel.coins = flight;

    Engine::Button& claim = Kit::PillButton(world, Names::kWatchClaimButton, &card, {0.0f, -178.0f},
                                            "button_purple", {460.0f, 112.0f}, "", kPanelDepth + 2);
    Kit::Sprite(world, "Video", &claim.GetObject(), {-170.0f, 4.0f}, "video_icon", {72.0f, 72.0f},
                kPanelDepth + 3);
    Kit::Term(world, "Caption", &claim.GetObject(), {36.0f, 4.0f}, "WIN_CLAIM", 38, Kit::kWhite,
              kPanelDepth + 3)
        .outlineColor = {0.1f, 0.1f, 0.2f, 0.25f};
    panel.watchClaimButton = claim;
    // Shown on the button in place of its face for a moment when no advert can play.
    Engine::Label& note = Kit::Term(world, "NoVideo", &claim.GetObject(), {0.0f, 4.0f},
                                    "WIN_NO_VIDEO", 36, Kit::kWhite, kPanelDepth + 4);
    note.outlineColor = {0.1f, 0.1f, 0.2f, 0.25f};
    note.GetObject().SetActive(false);
    panel.noVideoNote = note.GetObject();
    panel.claimFace = {claim.GetObject().FindChild("Video"),
                       claim.GetObject().FindChild("Caption")};

    panel.replayButton = Kit::IconButton(world, Names::kReplayButton, &card, {-168.0f, -302.0f},
                                         "icon_replay", 112.0f, kPanelDepth + 2);
    Engine::Button& next =
        Kit::PillButton(world, Names::kNextButton, &card, {64.0f, -302.0f}, "button_green",
                        {300.0f, 112.0f}, "WIN_NEXT", kPanelDepth + 2);
    // Leaving the panel goes on, as its one way out does.
    Kit::BackTo(next);
    panel.nextButton = next;

    if (Data::PlayOptions::ReducedMotion()) {
        // Calm: no splash and nothing pops; the card stands at full size as the backdrop
        // fades in, briefly.
        panel.winAnim = {};
        card.SetLocalScale({1.0f, 1.0f, 1.0f});
        panel.tweenList = {FadeIn(backdrop.GetObject(), 0.2f)};
    } else {
        panel.tweenList = {FadeIn(backdrop.GetObject(), 0.3f), PopIn(card, 0.6f, 0.45f, 0.05f),
                           PopIn(claim.GetObject(), 0.4f, 0.35f, 0.35f)};
        claim.GetObject().SetLocalScale({0.4f, 0.4f, 1.0f});
    }
    panel.pUnlock = unlock;
    panelObject.SetActive(false);
    return panel;
}

// No backdrop: nothing below it reads a press on the picture, and the top bar's home button
// and the quick-level controls stay in reach.
Object& BuildComingSoon(World& world, Object& root, UI_Panel::PanelGame& hud) {
    Object& panelObject = Kit::Node(world, Names::kPanelComingSoon, &root, {});
    auto& panel = panelObject.Add<UI_Panel::PanelComingSoon>();
    panel.levelParts = {hud.levelText->GetObject(), hud.backButton->GetObject(),
                        hud.icon->GetObject().Parent()};
    Object& card = Kit::Card(world, "Card", &panelObject, {0.0f, 0.0f}, {600.0f, 620.0f},
                             "COMING_SOON_TITLE", kPanelDepth + 1);
    Kit::Sprite(world, "Logo", &card, {0.0f, 70.0f}, "logo", {220.0f, 220.0f}, kPanelDepth + 2);
    WrappedTerm(world, "Text", &card, {0.0f, -110.0f}, "COMING_SOON_TEXT", 34, 500.0f,
                kPanelDepth + 2);
    Engine::Button& home = Kit::IconButton(world, Names::kHomeButton, &card, {0.0f, -225.0f},
                                           "icon_home", 112.0f, kPanelDepth + 2);
    Kit::BackTo(home);
    panel.homeButton = home;
    Kit::Motion(panelObject, {&PopIn(card, 0.7f, 0.35f, 0.0f)});
    panelObject.SetActive(false);
    return panelObject;
}

}  // namespace

Controller::UI& BuildGameUi(World& world, const GameAssets& assets, const SceneSettings& settings) {
    Object& root = world.CreateObject("UI");
    auto& ui = root.Add<Controller::UI>();
    ui.lvData = assets.catalogue;
    Engine::Localisation& strings = world.GetSystem<Engine::Localisation>();
    for (const std::string& term : assets.praiseTerms) ui.textList.push_back(strings.Get(term));

    UI_Panel::PanelGame& hud = BuildHud(world, root, assets, settings);
    ui.panelGame = hud;
    const float paletteRise = BuildPalette(world, root, ui);
    // A palette grown by the player's aids keeps the picture above it as the authored one does.
    if (Object* eye = world.FindObject("Main Camera"))
        if (auto* view = eye->Get<Controller::ViewAboveInset>()) view->reserve = paletteRise;
    BuildPopup(world, root, ui);
    BuildHints(world, root, ui);
    UI_Panel::PanelUnlock& unlock = BuildUnlock(world, root);
    UI_Panel::PanelWin& win = BuildWin(world, root, unlock);
    win.lvData = assets.catalogue;
    ui.panelWin = win;
    ui.panelComingSoon = BuildComingSoon(world, root, hud);

    // The colour-blind aid's patterns on the painted regions.
    Kit::Node(world, "RegionPatterns", &root, {}).Add<Item::RegionPatterns>().lvData =
        assets.catalogue;

    auto& layout = root.Add<Item::InterfaceLayout>();
    layout.mirrored = {hud.homeButton->GetObject(), hud.backButton->GetObject()};
    layout.mirroredRows = {*ui.colorPicker};
    layout.enlarged = {hud.homeButton->GetObject(),
                       hud.backButton->GetObject(),
                       *hud.levelText->GetObject().Parent(),
                       *ui.colorPicker,
                       *hud.icon->GetObject().Parent(),
                       win.GetObject(),
                       unlock.GetObject(),
                       *ui.panelComingSoon,
                       *root.FindChild("Hints"),
                       *root.FindChild("PopupAnchor")};
    return ui;
}

}  // namespace App
