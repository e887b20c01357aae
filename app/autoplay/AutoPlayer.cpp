#include "app/autoplay/AutoPlayer.h"

#include <cstdio>
#include <exception>
#include <string_view>
#include <vector>

#include "app/autoplay/Sight.h"
#include "frame/data/GameData.h"
#include "level/builder/PathPlacer.h"
#include "platform/engine/Log.h"
#include "platform/names.h"
#include "platform/render/Png.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/Widget.h"
#include "play/GameUtils.h"
#include "play/controller/GameController.h"
#include "play/picture/OutlineShows.h"
#include "play/record/FinishRecord.h"

namespace App {

namespace {

using Clock = std::chrono::steady_clock;
using Controller::GameController;

constexpr int kSwatches = 8;     // more than any palette row offers
constexpr int kMaxScrolls = 60;  // drags through the gallery before giving up the search

double Milliseconds(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

int64_t DotsOf(const GameController& game) {
    int64_t dots = 0;
    if (const PathCreator::PathPlacer* builder = game.placer.Get())
        for (const auto& layer : builder->lvInfo.layers)
            for (const PathCreator::PathInfo& path : layer->pathInfo)
                dots += static_cast<int64_t>(path.pointList.size());
    return dots;
}

// The traced dots its snapshot does not show, read back from the file as the gallery shows
// it; -1 when the snapshot or the view it was taken from cannot be read.
int64_t HiddenInSnapshot(const GameController& game, int level) {
    const PathCreator::PathPlacer* builder = game.placer.Get();
    const std::optional<Data::FinishRecord> record = Data::FinishRecord::Load(level);
    if (!builder || !record || !record->hasView) return -1;
    try {
        const Engine::Image snapshot = Engine::ReadPngFile(Core::GameUtils::SnapshotPath(level),
                                                           Core::GameUtils::kSnapshotSize);
        return static_cast<int64_t>(
            Data::HiddenOutlineDots(snapshot, {record->viewCenter, record->viewHalfHeight},
                                    builder->lvInfo, game.borderSize.x));
    } catch (const std::exception&) {  // not a PNG, or not a file at all
        return -1;
    }
}

bool Shown(Engine::World& world, std::string_view name) {
    return FindShown(world, name) != nullptr;
}

}  // namespace

void AutoPlayer::Start() {
    random_.Seed(seed);
    const Engine::Time& time = GetWorld().GetTime();
    runFrame_ = time.frameCount;
    runTime_ = time.unscaledTime;
    runWall_ = Clock::now();
    progressAt_ = Now();
}

double AutoPlayer::Now() const {
    return GetWorld().GetTime().unscaledTime;
}

void AutoPlayer::Say(const std::string& line) {
    if (print) {
        print(line);
        return;
    }
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}

// --- The finger ------------------------------------------------------------------------

void AutoPlayer::Push(Touch touch, Engine::Vec2 at) {
    Engine::World& world = GetWorld();
    // The backend hands the world logical pointer positions; so does the finger.
    const Engine::Vec2 p = Engine::Widgets::ScreenToPointer(world, at);
    Engine::Input& input = world.GetInput();
    switch (touch) {
        case Touch::Down:
            input.PushPointerDown(p);
            break;
        case Touch::Move:
            input.PushPointerMove(p);
            break;
        case Touch::Up:
            input.PushPointerUp(p);
            break;
    }
}

void AutoPlayer::Tap(Engine::Vec2 at) {
    // A pointer moves onto a button before it presses it, as a mouse does.
    gesture_.push_back({Touch::Move, at});
    gesture_.push_back({Touch::Down, at});
    gesture_.push_back({Touch::Up, at});
    nextAt_ = Now() + Pause(0.25f, 0.6f);
}

void AutoPlayer::Drag(Engine::Vec2 from, Engine::Vec2 to, int frames) {
    gesture_.push_back({Touch::Move, from});
    gesture_.push_back({Touch::Down, from});
    for (int i = 1; i <= frames; ++i) {
        const float f = static_cast<float>(i) / static_cast<float>(frames);
        gesture_.push_back({Touch::Move, from + (to - from) * f});
    }
    gesture_.push_back({Touch::Up, to});
    nextAt_ = Now() + Pause(0.4f, 0.8f);
}

void AutoPlayer::Press(Engine::Vec2 at, float seconds) {
    Push(Touch::Move, at);
    Push(Touch::Down, at);
    holding_ = true;
    heldAt_ = at;
    liftAt_ = Now() + seconds;
}

void AutoPlayer::Lift() {
    if (!holding_) return;
    Push(Touch::Up, heldAt_);
    holding_ = false;
    nextAt_ = Now() + Pause(0.08f, 0.3f);
}

// --- Looking ---------------------------------------------------------------------------

AutoPlayer::Sight AutoPlayer::Look(GameController* game) {
    Engine::World& world = GetWorld();
    // Whatever opens on top comes first: an advert, the rating dialog, the new-pen panel.
    if (Shown(world, Names::kAdCard)) return Sight::Advert;
    if (Shown(world, Names::kRatingDialog)) return Sight::Rating;
    starred_ = false;
    if (Shown(world, Names::kPanelUnlock)) return Sight::Closing;
    if (game) {
        if (Shown(world, Names::kPanelComingSoon)) return Sight::Done;
        if (Shown(world, Names::kPanelWin)) return Sight::Win;
        if (!game->InPlay()) return Sight::Waiting;
        if (game->stat == Controller::Stat::FillColor)
            return game->canFillColor ? Sight::Paint : Sight::Pick;
        return Sight::Trace;
    }
    if (Shown(world, Names::kPanelLevel)) return Sight::Gallery;
    if (Shown(world, Names::kPanelShop)) return Sight::Shop;
    if (Shown(world, Names::kPanelAbout)) return Sight::About;
    if (Shown(world, Names::kPanelSetting)) return Sight::Settings;
    if (Shown(world, Names::kPlayButton)) return Sight::Home;
    return Sight::Waiting;
}

// --- The record of each level ----------------------------------------------------------

void AutoPlayer::Track(GameController* game) {
    Engine::World& world = GetWorld();
    if (!game) {
        recording_ = false;  // left for home before the end: that play does not count
        return;
    }
    const Engine::Time& time = world.GetTime();
    if (!recording_ && game->InPlay()) {
        recording_ = true;
        undone_ = false;
        current_ = {};
        current_.level = game->CurrentLevel();
        current_.dots = DotsOf(*game);
        startFrame_ = time.frameCount;
        startTime_ = time.unscaledTime;
        startWall_ = Clock::now();
        return;
    }
    // A completion panel still on its way out belongs to the level before.
    if (!recording_ || !Shown(world, Names::kPanelWin) || game->InPlay()) return;
    recording_ = false;
    claimed_ = false;
    current_.frames = time.frameCount - startFrame_;
    current_.gameSeconds = time.unscaledTime - startTime_;
    current_.wallMilliseconds = Milliseconds(Clock::now() - startWall_);
    current_.residentKiB = ResidentKiB();
    current_.snapshot = Core::GameUtils::SnapshotPath(current_.level);
    current_.outlineHidden = HiddenInSnapshot(*game, current_.level);
    totals_.Add(current_);
    Say(LevelLine(current_));
    Watch();  // the level's pay is saved when it completes, before its panel
    Say(PaceLine(current_.level, pace_));
    ++finished_;
    lastFinished_ = current_.level;
    progressAt_ = Now();
    // A new player looks around after the first picture, then every few.
    if (lookRound && visitEvery > 0 && (finished_ == 1 || finished_ % visitEvery == 0))
        visitDue_ = true;
    if (levels > 0 && finished_ >= levels) Stop("ok");
}

// --- Acting ----------------------------------------------------------------------------

bool AutoPlayer::ActInPlay(Sight sight, GameController& game) {
    Engine::World& world = GetWorld();
    if (visitDue_) {
        if (auto at = TapPointOf(world, Names::kHomeButton, Names::kPanelGame)) {
            visitDue_ = false;
            galleryDue_ = shopDue_ = settingsDue_ = true;
            scrolls_ = 0;
            lastShown_.clear();
            looked_ = false;
            bought_ = false;
            Tap(*at);
            return true;
        }
    }
    if (sight == Sight::Pick) {
        std::vector<Engine::Vec2> swatches;
        for (int i = 0; i < kSwatches; ++i)
            if (auto at =
                    TapPointOf(world, Names::kSwatch + std::to_string(i), Names::kColorPicker))
                swatches.push_back(*at);
        if (swatches.empty()) return false;
        Tap(swatches[static_cast<size_t>(random_.Range(0, static_cast<int>(swatches.size())))]);
        return true;
    }
    // Now and then a person takes a layer back: once in a few levels, part way through.
    if (!undone_ && sight == Sight::Paint && game.DotsLeft() > 0 && random_.Value() < 0.04f) {
        undone_ = true;
        if (auto at = TapPointOf(world, Names::kBackButton, Names::kPanelGame)) {
            Tap(*at);
            return true;
        }
    }
    const Engine::Vec2 around{random_.Range(-80.0f, 80.0f), random_.Range(-80.0f, 80.0f)};
    if (auto at = FreePoint(world, around)) {
        Press(*at, Pause(0.6f, 2.5f));
        return true;
    }
    return false;
}

bool AutoPlayer::ActOnWin() {
    Engine::World& world = GetWorld();
    if (!claimed_ && random_.Value() < 0.15f) {
        // Tried once a panel: an advert that is not ready leaves the panel as it was.
        claimed_ = true;
        if (auto at = TapPointOf(world, Names::kWatchClaimButton, Names::kPanelWin)) {
            Tap(*at);
            return true;
        }
    }
    // Not when about to look round: a replay takes the level back from the saved progress.
    if (!replayed_ && !visitDue_ && random_.Value() < 0.08f) {
        if (auto at = TapPointOf(world, Names::kReplayButton, Names::kPanelWin)) {
            replayed_ = true;
            Tap(*at);
            return true;
        }
    }
    if (auto at = TapPointOf(world, Names::kNextButton, Names::kPanelWin)) {
        replayed_ = false;
        Tap(*at);
        return true;
    }
    return false;
}

bool AutoPlayer::ActAtHome() {
    Engine::World& world = GetWorld();
    // The placeholder home has no menus to visit.
    if (!Shown(world, Names::kLevelButton)) galleryDue_ = false;
    if (!Shown(world, Names::kShopButton)) shopDue_ = false;
    if (!Shown(world, Names::kSettingButton)) settingsDue_ = false;
    const char* next = galleryDue_    ? Names::kLevelButton
                       : shopDue_     ? Names::kShopButton
                       : settingsDue_ ? Names::kSettingButton
                                      : Names::kPlayButton;
    if (auto at = TapPointOf(world, next)) {
        Tap(*at);
        return true;
    }
    return false;
}

bool AutoPlayer::ActInGallery() {
    Engine::World& world = GetWorld();
    galleryDue_ = false;
    // Scroll on until the newest finished level's picture is in the window, look at it a
    // moment, and go home.
    if (!looked_) {
        const std::string newest = std::to_string(lastFinished_);
        Engine::Object* scroller = FindShown(world, Names::kScroller, Names::kPanelLevel);
        const auto* clip = scroller ? scroller->Get<Engine::Widget>() : nullptr;
        if (clip) {
            // The window the list moves under, not the moving list.
            const Engine::UiRect window = clip->HitRect();
            bool seen = false;
            std::string shown;  // the numbers in the window, to tell when the list stops
            std::vector<Engine::Label*> labels;
            scroller->GetAllInChildren(labels);
            for (const Engine::Label* label : labels)
                if (label->GetObject().Name() == Names::kIdText && label->IsVisible() &&
                    window.Contains(label->ScreenRect().Center())) {
                    shown += label->Text() + " ";
                    seen = seen || label->Text() == newest;
                }
            const bool moved = shown != lastShown_;
            lastShown_ = shown;
            if (!seen && moved && scrolls_ < kMaxScrolls) {
                ++scrolls_;
                // Upwards: the later levels come up from below.
                const Engine::Vec2 c = window.Center();
                Drag({c.x, c.y - window.h * 0.3f}, {c.x, c.y + window.h * 0.3f}, 8);
                return true;
            }
        }
        looked_ = true;
        nextAt_ = Now() + Pause(1.0f, 2.0f);
        return true;
    }
    if (auto at = TapPointOf(world, Names::kHomeButton, Names::kPanelLevel)) {
        Tap(*at);
        return true;
    }
    return false;
}

namespace {

// A whole number shown by the visible label `name` under `o`, if any.
std::optional<int> NumberShown(const Engine::Object& o, std::string_view name) {
    std::vector<Engine::Label*> labels;
    o.GetAllInChildren(labels);
    for (const Engine::Label* label : labels) {
        if (label->GetObject().Name() != name || !label->IsVisible()) continue;
        const std::string& text = label->Text();
        if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos)
            return std::nullopt;
        return std::stoi(text);
    }
    return std::nullopt;
}

bool LabelShown(const Engine::Object& o, std::string_view name) {
    std::vector<Engine::Label*> labels;
    o.GetAllInChildren(labels);
    for (const Engine::Label* label : labels)
        if (label->GetObject().Name() == name && label->IsVisible()) return true;
    return false;
}

}  // namespace

bool AutoPlayer::ActInShop() {
    Engine::World& world = GetWorld();
    shopDue_ = false;
    Engine::Object* shop = FindShown(world, Names::kPanelShop);
    if (!bought_ && shop) {
        bought_ = true;
        // As a person reads the offers: a price it can pay from the coins shown, or a pen it
        // owns to use instead of the one in use.
        const std::optional<int> coins = NumberShown(*shop, Names::kCoinText);
        std::vector<Engine::Widget*> widgets;
        shop->GetAllInChildren(widgets);
        std::vector<Engine::Vec2> buys, uses;
        for (Engine::Widget* w : widgets) {
            const Engine::Object& button = w->GetObject();
            if (button.Name() != Names::kBuyButton) continue;
            const auto at = TapPoint(world, button);
            if (!at) continue;
            if (LabelShown(button, Names::kUseText)) uses.push_back(*at);
            const std::optional<int> price = NumberShown(button, Names::kPriceText);
            if (price && coins && *price <= *coins) buys.push_back(*at);
        }
        const std::vector<Engine::Vec2>& pick = !buys.empty() ? buys : uses;
        if (!pick.empty()) {
            Tap(pick[static_cast<size_t>(random_.Range(0, static_cast<int>(pick.size())))]);
            nextAt_ = Now() + Pause(1.0f, 2.0f);
            return true;
        }
        nextAt_ = Now() + Pause(1.0f, 2.0f);  // looked, found nothing to have
        return true;
    }
    if (auto at = TapPointOf(world, Names::kHomeButton, Names::kPanelShop)) {
        Tap(*at);
        return true;
    }
    return false;
}

bool AutoPlayer::ActOnRating() {
    Engine::World& world = GetWorld();
    if (!starred_) {
        // Mostly a good mark, sometimes not now.
        const float roll = random_.Value();
        const std::string choice = roll < 0.15f ? Names::kNotNow : roll < 0.35f ? "Star4" : "Star5";
        if (auto at = TapPointOf(world, choice, Names::kRatingDialog)) {
            starred_ = choice != Names::kNotNow;
            Tap(*at);
            return true;
        }
        return false;
    }
    if (auto at = TapPointOf(world, Names::kSubmit, Names::kRatingDialog)) {
        Tap(*at);
        return true;
    }
    starred_ = false;  // the star did not take (submit stays off): choose again
    return false;
}

bool AutoPlayer::ActInSettings() {
    Engine::World& world = GetWorld();
    settingsDue_ = false;
    // The about page once a run, as a curious player opens it once.
    if (!aboutSeen_) {
        if (auto at = TapPointOf(world, Names::kAboutButton, Names::kPanelSetting)) {
            aboutSeen_ = true;
            Tap(*at);
            return true;
        }
    }
    if (auto at = TapPointOf(world, Names::kCloseButton, Names::kPanelSetting)) {
        Tap(*at);
        return true;
    }
    return false;
}

void AutoPlayer::Act(Sight sight, GameController* game) {
    Engine::World& world = GetWorld();
    switch (sight) {
        case Sight::Advert: {
            // Its close button shows once the advert has run its time; a rewarded one is
            // watched on until its reward is earned.
            if (FindShown(world, Names::kRewardPending, Names::kAdCard)) return;
            if (auto at = TapPointOf(world, "btn_close_ad", Names::kAdCard)) Tap(*at);
            return;
        }
        case Sight::Rating:
            ActOnRating();
            return;
        case Sight::Closing:
            if (auto at = TapPointOf(world, Names::kCloseButton, Names::kPanelUnlock)) Tap(*at);
            return;
        case Sight::Done:
            if (quitAtEnd)
                Stop("ok");
            else
                Report("ok");
            return;
        case Sight::Win:
            ActOnWin();
            return;
        case Sight::Trace:
        case Sight::Pick:
        case Sight::Paint:
            if (game) ActInPlay(sight, *game);
            return;
        case Sight::Home:
            ActAtHome();
            return;
        case Sight::Gallery:
            ActInGallery();
            return;
        case Sight::Shop:
            ActInShop();
            return;
        case Sight::Settings:
            ActInSettings();
            return;
        case Sight::About:
            if (auto at = TapPointOf(world, Names::kCloseButton, Names::kPanelAbout)) Tap(*at);
            return;
        case Sight::Waiting:
            return;
    }
}

void AutoPlayer::Update() {
    if (closed_) return;
    Watch();
    // One step of a gesture a frame, as the events of a real pointer come in frames.
    if (!gesture_.empty()) {
        const Step step = gesture_.front();
        gesture_.pop_front();
        Push(step.touch, step.at);
        return;
    }
    GameController* game = GameController::Instance.Get();
    Track(game);
    if (closed_) return;
    const Sight sight = Look(game);
    if (sight != last_) {
        // A person takes a moment to see what changed.
        last_ = sight;
        Count(sight);
        Lift();
        nextAt_ = Now() + Pause(0.3f, 0.7f);
    }
    if (holding_) {
        if (Now() >= liftAt_) Lift();
        return;
    }
    if (Now() - progressAt_ > stallSeconds) {
        failed_ = true;
        const std::string where = GetWorld().ActiveScene() +
                                  (game ? " level " + std::to_string(game->CurrentLevel()) : "");
        Engine::Log::Error(Engine::Str("autoplay: no level finished in ", stallSeconds,
                                       " game seconds; stuck in ", where));
        Stop("stuck in " + where);
        return;
    }
    if (Now() < nextAt_) return;
    Act(sight, game);
}

void AutoPlayer::Watch(bool stop) {
    const int64_t coins = Data::GameData::Coin();
    if (coinsSeen_) {
        if (coins > *coinsSeen_) pace_.earned += coins - *coinsSeen_;
        if (coins < *coinsSeen_) pace_.spent += *coinsSeen_ - coins;
    }
    coinsSeen_ = coins;
    pace_.coins = coins;

    Engine::World& world = GetWorld();
    const double now = Now();
    const bool showing = !stop && Shown(world, Names::kAdCard);
    if (advert_ != AdKind::None && !showing) {
        const double seconds = now - advertSince_;
        (advert_ == AdKind::Interstitial ? pace_.interstitialSeconds
         : advert_ == AdKind::Rewarded   ? pace_.rewardedSeconds
                                         : pace_.appOpenSeconds) += seconds;
        advert_ = AdKind::None;
    }
    if (advert_ == AdKind::None && showing) {
        advertSince_ = now;
        // A rewarded card opens counting its reward down; an app-open one comes from the
        // loading screen, over it or over home before the first level (on return to the
        // foreground is off in the shipped configuration), where no interstitial is asked for.
        if (FindShown(world, Names::kRewardPending, Names::kAdCard)) {
            advert_ = AdKind::Rewarded;
            ++pace_.rewarded;
        } else if (world.ActiveScene() == Names::kLoadingScene || finished_ == 0) {
            advert_ = AdKind::AppOpen;
            ++pace_.appOpen;
        } else {
            advert_ = AdKind::Interstitial;
            if (pace_.interstitials++ == 0) pace_.firstInterstitialAfter = lastFinished_;
        }
    }
}

void AutoPlayer::Count(Sight sight) {
    switch (sight) {
        case Sight::Home:
            ++visits_.home;
            break;
        case Sight::Settings:
            ++visits_.settings;
            break;
        case Sight::Gallery:
            ++visits_.gallery;
            break;
        case Sight::Shop:
            ++visits_.shop;
            break;
        case Sight::Advert:
            ++visits_.advert;
            break;
        case Sight::Rating:
            ++visits_.rating;
            break;
        case Sight::Closing:
            ++visits_.newPen;
            break;
        default:
            break;
    }
}

void AutoPlayer::Report(const std::string& result) {
    if (closed_) return;
    closed_ = true;
    Watch(/*stop=*/true);  // an advert still showing counts up to here
    Say(AdvertsLine(pace_));
    Say(VisitsLine(visits_));
    const Engine::Time& time = GetWorld().GetTime();
    RunSpan run;
    run.frames = time.frameCount - runFrame_;
    run.gameSeconds = time.unscaledTime - runTime_;
    run.wallMilliseconds = Milliseconds(Clock::now() - runWall_);
    Say(ClosingLine(totals_, run, result));
}

void AutoPlayer::Stop(const std::string& result) {
    Lift();
    gesture_.clear();
    if (result != "ok") failed_ = true;
    Report(result);
    GetWorld().Quit();
}

void AutoPlayer::Close() {
    Report("ok");
}

}  // namespace App
