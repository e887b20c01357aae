/*
 * Plays banner, interstitial and rewarded adverts inside the game, steered by its own copy of the
 * settings. Each format has a slot that Load moves from idle to loading to ready; showing a
 * full-screen advert uses up its slot, so the next one needs a new load. Load outcomes and the
 * displayed, failed and hidden events are queued on the stage's timers, while clicks and rewards
 * come straight from the card's callbacks. Those timers and callbacks hold references into this
 * object, so it must outlive them.
 */
#include "sandbox/ads/SandboxAds.h"

#include "platform/engine/Log.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/Layout.h"

namespace Sandbox {

namespace {

constexpr int kNoFill = 204;
constexpr int kDisplayFailed = -4205;
constexpr float kBannerHeight = 110.0f;

}  // namespace

SandboxAds::SandboxAds(Stage& stage, const SandboxSettings& settings)
    : stage_(stage), settings_(settings), random_(settings.seed) {}

void SandboxAds::Initialize() {
    if (initialising_ || initialised_) return;
    initialising_ = true;
    stage_.After(settings_.initialiseDelay, [this] {
        initialised_ = true;
        initialised();
    });
}

Platform::AdInfo SandboxAds::Info(std::string_view unit, const FormatSettings& format,
                                  const char* formatName) const {
    return {std::string(unit), format.network, formatName, format.revenue};
}

void SandboxAds::Load(Slot& slot, const FormatSettings& format, Platform::AdFormatEvents& events,
                      const char* formatName, int& count) {
    // A request while one is running or already filled is dropped, with no event and no count.
    if (slot.loading || slot.ready) return;
    slot.loading = true;
    ++count;
    // Decided now, so one seed gives the same run whatever the timing.
    int code = format.failCode;
    // A load asked for before initialisation ends is not refused at once: it fails with -1 after
    // the normal latency. A forced fail code takes precedence.
    if (code == 0 && !initialised_) code = -1;
    // The draw comes before the rate test, so a rate of 1 uses up a number too and later draws do
    // not shift. With a rate of 0.3, a draw of 0.45 gives no fill; the second test keeps a rate of
    // 1 from failing whatever is drawn.
    if (code == 0 && random_.Value() >= static_cast<float>(format.fillRate) &&
        format.fillRate < 1.0)
        code = kNoFill;
    stage_.After(format.latency, [this, &slot, &format, &events, code, formatName] {
        // The slot is updated before the event goes out, so a handler can ask for a retry or show
        // the advert right away.
        slot.loading = false;
        if (code != 0) {
            events.loadFailed(slot.unit, Platform::AdError{code, AdErrorName(code)});
            return;
        }
        slot.ready = true;
        events.loaded(Info(slot.unit, format, formatName));
    });
}

// ---- banner ----

void SandboxAds::CreateBanner(std::string_view adUnitId) {
    banner_.unit = adUnitId;
    // The objects are built once and start hidden; later calls only change the unit and ask for a
    // load.
    if (!bannerObject_) {
        Engine::World& w = stage_.World();
        Engine::Object& bannerRoot = w.CreateObject("SandboxBanner", &stage_.Root());
        w.Build([&] {
            auto& anchor = bannerRoot.Add<Engine::Anchor>();
            anchor.side = Engine::Pivot::Bottom;
            anchor.offset = {0.0f, kBannerHeight * 0.5f};
            // ShowBanner sets the bottom inset to make the game give way; an anchor that followed
            // it would push the banner up by its own height.
            anchor.useBottomInset = false;
            auto& background = bannerRoot.Add<FillWidget>();
            background.size = {8000.0f, kBannerHeight};
            background.color = {0.0f, 0.0f, 0.0f, 1.0f};
            background.depth = kBannerDepth;
            background.raycastTarget = true;  // presses on the banner do not reach the game
            Engine::Object& text = w.CreateObject("Text", &bannerRoot);
            auto& label = text.Add<Engine::Label>();
            label.fontSize = 34;
            label.color = {1.0f, 0.85f, 0.3f, 1.0f};
            label.depth = kBannerDepth + 1;
            label.SetText("Sandbox banner advert");
            bannerBackground_ = Engine::Ref<FillWidget>(&background);
        });
        bannerRoot.SetActive(false);
        bannerObject_ = Engine::Ref<Engine::Object>(&bannerRoot);
    }
    Load(banner_, settings_.banner, banner, "BANNER", counts_.bannerLoads);
}

void SandboxAds::SetBannerBackground(std::string_view, Engine::Color color) {
    if (FillWidget* background = bannerBackground_.Get()) background->color = color;
}

void SandboxAds::ShowBanner(std::string_view) {
    Engine::Object* object = bannerObject_.Get();
    if (!object || object->ActiveSelf()) return;
    object->SetActive(true);
    // The game's layout leaves the banner its strip.
    Engine::Widgets::SetBottomInset(stage_.World(), kBannerHeight);
    // Paid at most once per showing, as a banner already up returned above, and only if a load has
    // filled by now.
    if (banner_.ready)
        stage_.After(
            0.0f, [this] { banner.revenuePaid(Info(banner_.unit, settings_.banner, "BANNER")); });
}

void SandboxAds::HideBanner(std::string_view) {
    if (Engine::Object* object = bannerObject_.Get()) object->SetActive(false);
    Engine::Widgets::SetBottomInset(stage_.World(), 0.0f);
}

bool SandboxAds::BannerVisible() const {
    const Engine::Object* object = bannerObject_.Get();
    return object && object->ActiveInHierarchy();
}

// ---- full-screen ----

void SandboxAds::LoadInterstitial(std::string_view adUnitId) {
    interstitial_.unit = adUnitId;
    Load(interstitial_, settings_.interstitial, interstitial, "INTER", counts_.interstitialLoads);
}

bool SandboxAds::IsInterstitialReady(std::string_view) {
    return initialised_ && interstitial_.ready;
}

void SandboxAds::ShowInterstitial(std::string_view adUnitId) {
    ShowFullScreen(Format::Interstitial, adUnitId);
}

void SandboxAds::LoadRewarded(std::string_view adUnitId) {
    rewarded_.unit = adUnitId;
    Load(rewarded_, settings_.rewarded, rewarded, "REWARDED", counts_.rewardedLoads);
}

bool SandboxAds::IsRewardedReady(std::string_view) {
    return initialised_ && rewarded_.ready;
}

void SandboxAds::ShowRewarded(std::string_view adUnitId) {
    ShowFullScreen(Format::Rewarded, adUnitId);
}

void SandboxAds::ShowFullScreen(Format format, std::string_view adUnitId) {
    const bool isRewarded = format == Format::Rewarded;
    Slot& slot = isRewarded ? rewarded_ : interstitial_;
    const FormatSettings& settings = isRewarded ? settings_.rewarded : settings_.interstitial;
    Platform::AdFormatEvents& events = isRewarded ? rewarded : interstitial;
    const char* name = isRewarded ? "REWARDED" : "INTER";
    // Holds its own copy of the unit name, since the view may be gone when the deferred events
    // read it.
    const Platform::AdInfo info = Info(adUnitId, settings, name);
    // Worked out before the slot is emptied below. A failed show uses up the load as well.
    const bool fails = !slot.ready || showing_ != Format::None || settings.displayFailure;
    slot.ready = false;
    if (fails) {
        // A show on top of another advert gives -23 even if its slot was empty too; otherwise an
        // empty slot or a forced failure gives -4205.
        const int code = showing_ != Format::None ? -23 : kDisplayFailed;
        stage_.After(0.0f, [&events, info, code] {
            events.displayFailed(info, Platform::AdError{code, AdErrorName(code)});
        });
        return;
    }
    showing_ = format;
    CardOptions card;
    card.title = isRewarded ? "AD_TITLE_REWARDED" : "AD_TITLE";
    card.network = settings.network;
    card.closeAfter = settings.closeAfter;
    card.watchSeconds = isRewarded ? settings.watchSeconds : 0.0f;
    card.onClicked = [&events, info] { events.clicked(info); };
    if (isRewarded) card.onWatched = [&events, info] { events.rewardReceived(info); };
    card.onClosed = [this, &events, info] {
        // Cleared at once, before the deferred hidden event, so that its handler can show another
        // advert.
        showing_ = Format::None;
        stage_.After(0.0f, [&events, info] { events.hidden(info); });
    };
    stage_.OpenCard(card);
    stage_.After(0.0f, [&events, info] {
        events.displayed(info);
        events.revenuePaid(info);
    });
}

}  // namespace Sandbox
