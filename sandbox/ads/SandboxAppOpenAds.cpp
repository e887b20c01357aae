/*
 * Answers app-open advert loads after a delay and shows each advert as a card on the stage. Load
 * decides the outcome at once and later delivers an Ad or an error; the Ad's Show leads back to
 * its owner, which allows one on screen at a time. Focus changes from the stage become foreground
 * and background events.
 */
#include "sandbox/ads/SandboxAppOpenAds.h"

#include <string>
#include <utility>

namespace Sandbox {

// Must be held by a shared_ptr, as Load does, because Show calls shared_from_this. The owner must
// outlive it.
class SandboxAppOpenAds::Ad : public Platform::AppOpenAd,
                              public std::enable_shared_from_this<SandboxAppOpenAds::Ad> {
public:
    explicit Ad(SandboxAppOpenAds& owner) : owner_(owner) {}
    void Show() override { owner_.Show(shared_from_this()); }

private:
    SandboxAppOpenAds& owner_;
};

SandboxAppOpenAds::SandboxAppOpenAds(Stage& stage, const SandboxSettings& settings)
    : stage_(stage), settings_(settings.appOpen), random_(settings.seed ^ 0xa5a5u) {
    stage_.SetFocusHandler([this](bool hasFocus) {
        if (hasFocus == hasFocus_) return;
        hasFocus_ = hasFocus;
        // A focus change while our own card is up is the card, not the player leaving.
        appStateChanged(hasFocus ? Platform::AppState::Foreground : Platform::AppState::Background);
    });
}

void SandboxAppOpenAds::Load(std::string_view, LoadDone done) {
    std::string error = settings_.failMessage;
    // A forced message or a rate of 1 draws no random number.
    if (error.empty() && settings_.fillRate < 1.0 &&
        random_.Value() >= static_cast<float>(settings_.fillRate))
        error = "No fill.";
    stage_.After(settings_.latency, [this, done = std::move(done), error] {
        if (!error.empty()) return done(nullptr, error);
        done(std::make_shared<Ad>(*this), {});
    });
}

void SandboxAppOpenAds::Show(const std::shared_ptr<Ad>& ad) {
    if (settings_.displayFailure || showing_) {
        stage_.After(0.0f, [ad] { ad->failedToPresent("The ad could not be presented."); });
        return;
    }
    // Keeps the advert alive while its card is up, even if the caller lets go of it.
    showing_ = ad;
    CardOptions card;
    card.title = "AD_TITLE_APP_OPEN";
    card.network = "Sandbox App-open Network";
    card.closeAfter = settings_.closeAfter;
    card.onClosed = [this] {
        // showing_ is emptied as the card closes, before dismissed runs, so a handler can show the
        // next advert.
        stage_.After(0.0f, [ad = std::exchange(showing_, nullptr)] { ad->dismissed(); });
    };
    stage_.OpenCard(card);
    stage_.After(0.0f, [ad, micros = settings_.revenueMicros, currency = settings_.currency] {
        ad->presented();
        ad->impressionRecorded();
        ad->paid(micros, currency);
    });
}

}  // namespace Sandbox
