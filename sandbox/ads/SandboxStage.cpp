/*
 * Builds and runs full-screen advert cards under one root object that is made on first need.
 * After, SetFocusHandler and OpenCard go through Root(), which sets root_ and component_ together.
 * OpenCard closes any card already up, builds the new one's widgets and hands them to a CardClock,
 * whose Update counts the time, reveals the close button and reports a finished watch. The card's
 * close button and outside callers both end in CloseCard, which forgets the card before it runs
 * onClosed.
 */
#include "sandbox/ads/SandboxStage.h"

#include <cmath>
#include <utility>

#include "platform/engine/Log.h"
#include "platform/localisation.h"
#include "platform/names.h"
#include "platform/widgets/BackKey.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/InputLayer.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/SpriteWidget.h"
#include "platform/widgets/UiCanvas.h"

namespace Sandbox {

namespace {

constexpr Engine::Color kInk{0.23f, 0.27f, 0.38f, 1.0f};
constexpr Engine::Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};

// The card's texts in the player's language; the term itself where no table has it.
std::string Say(Engine::World& world, const std::string& term, int seconds = 0) {
    const auto* strings = world.FindSystem<Engine::Localisation>();
    if (!strings) return term;
    // The seconds are passed for every term; callers whose text has no countdown leave them at 0.
    return strings->Format(term, {{"SECONDS", std::to_string(seconds)}});
}

// Counts the card's seconds down on game time: shows the close button and the reward.
class CardClock : public Engine::Component {
public:
    // A full copy, because OpenCard only borrows its options while the clock goes on using them
    // frame after frame.
    CardOptions options;
    Engine::Ref<Engine::Label> countdown;
    Engine::Ref<Engine::Object> closeButton;
    Engine::Ref<Engine::Object> rewardPending;

    void Update() override {
        elapsed_ += GetWorld().GetTime().deltaTime;
        // A reward card's button is active from the start, so this step matters only to plain
        // cards: with closeAfter 3 the button appears in the first frame where elapsed_ reaches 3.
        if (Engine::Object* close = closeButton.Get())
            if (!close->ActiveSelf() && elapsed_ >= options.closeAfter) close->SetActive(true);
        Engine::Label* label = countdown.Get();
        Engine::World& world = GetWorld();
        if (options.watchSeconds > 0.0f) {
            // With watchSeconds 5 and 1.2 elapsed, 3.8 is left and the label says 4. At exactly 5
            // nothing is left and the other branch takes over.
            const float left = options.watchSeconds - elapsed_;
            if (left > 0.0f) {
                if (label) label->SetText(Say(world, "AD_REWARD_IN", Ceil(left)));
            } else if (!watched_) {
                // Update keeps coming here for as long as the card stays up, so this latch is what
                // makes the reward be reported once. It is set before the callback runs.
                watched_ = true;
                if (Engine::Object* pending = rewardPending.Get()) pending->SetActive(false);
                if (label) label->SetText(Say(world, "AD_REWARD_EARNED"));
                if (options.onWatched) options.onWatched();
            }
        } else if (label) {
            // The same limit reveals the button above, so the thanks replace the countdown in the
            // frame the button appears.
            const float left = options.closeAfter - elapsed_;
            label->SetText(left > 0.0f ? Say(world, "AD_CLOSE_IN", Ceil(left))
                                       : Say(world, "AD_THANKS"));
        }
    }

private:
    // Rounds up so that a running countdown never reads 0: 0.2 seconds left still shows as 1.
    static int Ceil(float seconds) { return static_cast<int>(std::ceil(seconds)); }
    float elapsed_ = 0.0f;
    bool watched_ = false;
};

// The position is relative to the parent, so a card's parts are laid out around the card's own
// origin.
Engine::Object& Child(Engine::World& world, const char* name, Engine::Object* parent,
                      Engine::Vec2 pos) {
    Engine::Object& o = world.CreateObject(name, parent);
    o.SetLocalPosition({pos.x, pos.y, 0.0f});
    return o;
}

// Returns the label so that callers can go on to limit its width, change its pivot or measure it.
Engine::Label& Text(Engine::World& world, const char* name, Engine::Object* parent,
                    Engine::Vec2 pos, const std::string& text, int size, int depth) {
    auto& label = Child(world, name, parent, pos).Add<Engine::Label>();
    label.fontSize = size;
    label.color = kInk;
    label.depth = depth;
    label.SetText(text);
    return label;
}

}  // namespace

// Paints with the tint handed in and does not read the widget's own colour here.
void FillWidget::Draw(Engine::UiCanvas& canvas, Engine::Color tint) {
    canvas.FillRect(ScreenRect(), tint);
}

// Only the reference is kept, so the world must outlive the stage. Nothing is created in it until
// Root() is first called.
Stage::Stage(Engine::World& world) : world_(world) {}

Stage::~Stage() {
    // The handle is empty when no root was ever made or it is already gone. onClosed_ is not run
    // from here, so a card still up at this point goes unreported.
    if (Engine::Object* root = root_.Get()) world_.DestroyImmediate(*root);
}

Engine::Object& Stage::Root() {
    if (Engine::Object* root = root_.Get()) return *root;
    Engine::Object& root = world_.CreateObject(kStageName);
    root.DontDestroyOnLoad();
    auto& component = root.Add<StageComponent>();
    root_ = Engine::Ref<Engine::Object>(&root);
    component_ = Engine::Ref<StageComponent>(&component);
    return root;
}

void Stage::After(float seconds, std::function<void()> fn) {
    // Called for its side effect: component_ is empty until Root() has run.
    Root();
    component_->Invoke("sandbox", seconds, std::move(fn));
}

void Stage::SetFocusHandler(std::function<void(bool)> handler) {
    Root();
    component_->onFocus = std::move(handler);
}

// Depends on the handle alone, which CloseCard resets at once, whenever the object itself goes
// away.
bool Stage::CardOpen() const {
    return static_cast<bool>(card_);
}

void Stage::OpenCard(const CardOptions& options) {
    // Must come before onClosed_ is replaced below, or the earlier card's owner would never hear
    // that it closed.
    CloseCard();
    Engine::World& w = world_;
    Engine::Object& card = Child(w, kCardName, &Root(), {0.0f, 0.0f});
    card_ = Engine::Ref<Engine::Object>(&card);
    onClosed_ = options.onClosed;
    w.Build([&] {
        // Covers every screen shape and owns every press, key and wheel turn while it shows.
        card.Add<Engine::InputLayer>().depth = kFullScreenDepth;
        auto& backdrop = card.Add<FillWidget>();
        backdrop.size = {8000.0f, 8000.0f};
        backdrop.color = {0.05f, 0.06f, 0.1f, 0.92f};
        backdrop.depth = kFullScreenDepth;
        backdrop.raycastTarget = true;

        auto& face = Child(w, "Face", &card, {0.0f, 20.0f}).Add<Engine::SpriteWidget>();
        face.SetSprite("ad_card");
        face.size = {600.0f, 860.0f};
        // Depths stack upwards from the backdrop: the face at +1, the badge and texts at +2, the
        // badge's word and the close button at +3.
        face.depth = kFullScreenDepth + 1;
        auto& press = face.GetObject().Add<Engine::Button>();
        press.pressedColor = kWhite;  // a finger held from the game must not grey the card
        press.pressedScale = 1.0f;
        // The callback is copied into the handler, since the options belong to the caller. Without
        // one, a press on the face does nothing.
        if (options.onClicked) press.onClick.Add([fn = options.onClicked] { fn(); });

        // The badge in the top-left corner, as wide as its word, and the title on a line of
        // its own below it, both in the purple band above the picture.
        auto& badge = Child(w, "Badge", &card, {-250.0f, 408.0f}).Add<Engine::SpriteWidget>();
        badge.SetSprite("button_yellow");
        badge.type = Engine::SpriteWidget::Type::Sliced;
        badge.border = {44.0f, 44.0f, 44.0f, 44.0f};
        // Brings each 44 border down to about 23.8, so that top and bottom together, about 47.7,
        // fit the badge's height of 52.
        badge.borderScale = 52.0f / 96.0f;
        // Anchored on its left edge, so a longer word widens the badge to the right only.
        badge.pivot = Engine::Pivot::Left;
        badge.depth = kFullScreenDepth + 2;
        auto& badgeText = Text(w, "BadgeText", &badge.GetObject(), {0.0f, 2.0f}, Say(w, "AD_BADGE"),
                               28, kFullScreenDepth + 3);
        badgeText.SetMaxWidth(200.0f);
        badgeText.pivot = Engine::Pivot::Left;
        badgeText.GetObject().SetLocalPosition({18.0f, 2.0f, 0.0f});
        // Measured only after the text and its width limit are set. The 36 is the 18 of the text's
        // offset on both sides: a word 64 wide gives a badge of 100.
        badge.size = {badgeText.TextSize().x + 36.0f, 52.0f};
        // Centred on 0, a width of 380 reaches 190, short of the close button's left edge at 250 -
        // 48 = 202.
        Text(w, "Title", &card, {0.0f, 344.0f}, Say(w, options.title), 38, kFullScreenDepth + 2)
            .SetMaxWidth(380.0f);  // clear of the close button in the corner
        // Shown as given, not looked up as a term the way the title is.
        Text(w, "Network", &card, {0.0f, 260.0f}, options.network, 30, kFullScreenDepth + 2)
            .SetMaxWidth(480.0f);
        // On the green bar, which is 400 wide with round ends.
        auto& countdown =
            Text(w, "Countdown", &card, {0.0f, -282.0f}, "", 40, kFullScreenDepth + 2);
        // The label starts empty; the clock's first Update fills it.
        countdown.SetMaxWidth(340.0f);
        // Shown while a reward is still being counted down, for players and scripts alike.
        Engine::Object& pending = Child(w, Names::kRewardPending, &card, {});
        pending.SetActive(options.watchSeconds > 0.0f);

        Engine::Object& close = Child(w, kCloseButtonName, &card, {250.0f, 400.0f});
        auto& icon = close.Add<Engine::SpriteWidget>();
        icon.SetSprite("icon_close");
        icon.size = {96.0f, 96.0f};
        icon.depth = kFullScreenDepth + 3;
        auto& button = close.Add<Engine::Button>();
        button.onClick.Add([this] { CloseCard(); });
        // The back key closes the card once the close button shows, and not before.
        close.Add<Engine::BackKey>().button = Engine::Ref<Engine::Button>(&button);
        // A card with watchSeconds 5 shows the button at once, and so does a plain one with
        // closeAfter 0. A plain one with closeAfter 3 starts without it and leaves it to the
        // clock.
        close.SetActive(options.watchSeconds > 0.0f || options.closeAfter <= 0.0f);

        // Added last because it needs references to the label, button and marker made above.
        auto& clock = card.Add<CardClock>();
        clock.options = options;
        clock.countdown = Engine::Ref<Engine::Label>(&countdown);
        clock.closeButton = Engine::Ref<Engine::Object>(&close);
        clock.rewardPending = Engine::Ref<Engine::Object>(&pending);
    });
}

void Stage::CloseCard() {
    Engine::Object* card = card_.Get();
    // Makes a second close harmless: with no card up, no callback runs.
    if (!card) return;
    world_.Destroy(*card);
    // Reset before the callback, so that code run by it sees CardOpen() as false and may open
    // another card.
    card_ = {};
    // The member is emptied before the call, so the callback runs once, and one that opens a new
    // card can store a new onClosed_ without it being wiped afterwards.
    if (auto closed = std::exchange(onClosed_, nullptr)) closed();
}

}  // namespace Sandbox
