/*
 * Creates the objects that carry the two advert managers and copies the unit ids from the settings
 * into them. The waiting overlay is built whole, hidden, and then handed to the adverts manager by
 * reference together with its close button; nothing here shows it again. WaitDots animates the
 * overlay's label from elapsed time alone and knows nothing of the advert's progress.
 */
#include "app/scenes/AdvertManagers.h"

#include "app/scenes/SceneKit.h"
#include "services/ads/AdsManager.h"
#include "services/appopen/AppOpenAdManager.h"

namespace App {

namespace {

// Above every panel, under the adverts themselves.
constexpr int kOverlayDepth = 25000;

// Turns the overlay's dots one step a fifth of a second, so the wait reads as working.
class WaitDots : public Engine::Component {
public:
    Engine::Ref<Engine::Label> label;
    void Update() override {
        // Unscaled time keeps the dots turning even when the game's time scale is zero.
        elapsed_ += GetWorld().GetTime().unscaledDeltaTime;
        // The count runs 0 to 3 and wraps: 0.5 s gives 2 dots, 0.7 s gives 3, and 0.9 s is step 4,
        // so none.
        const int dots = static_cast<int>(elapsed_ * 5.0f) % 4;
        if (Engine::Label* l = label.Get()) l->SetText("Loading advert" + std::string(dots, '.'));
    }

private:
    float elapsed_ = 0.0f;
};

// Returns the overlay still active, and hands the close button back through `close`, which is set
// on every call. Depths rise from backdrop to panel to texts to button, so the button stays on
// top.
Engine::Object& BuildLoadingAds(Engine::World& world, Engine::Object& parent,
                                Engine::Button*& close) {
    Engine::Object& overlay = Kit::Node(world, "_loadingAds", &parent, {0.0f, 0.0f});
    Kit::Backdrop(world, &overlay, 0.75f, kOverlayDepth);
    Engine::Object& card = Kit::Node(world, "Card", &overlay, {0.0f, 0.0f});
    Kit::Sliced(world, "Panel", &card, {0.0f, 0.0f}, "panel", {560.0f, 360.0f}, 64.0f,
                560.0f / 512.0f, kOverlayDepth + 1);
    Engine::Label& text = Kit::Text(world, "Text", &card, {0.0f, 20.0f}, "Loading advert", 44,
                                    Kit::kInk, kOverlayDepth + 2);
    Kit::Text(world, "Hint", &card, {0.0f, -60.0f}, "Your reward is on its way", 30, Kit::kInk,
              kOverlayDepth + 2);
    card.Add<WaitDots>().label = Engine::Ref<Engine::Label>(&text);
    close = &Kit::IconButton(world, "btn_X_ads", &card, {250.0f, 150.0f}, "icon_close", 88.0f,
                             kOverlayDepth + 3);
    Kit::BackTo(*close);
    return overlay;
}

}  // namespace

void PlaceAdvertManagers(Engine::World& world, const SceneSettings& settings) {
    Engine::Object& adsObject = world.CreateObject("AdsManager");
    auto& ads = adsObject.Add<PluginManager::AdsManager>();
    ads.MaxSdkKey = settings.maxSdkKey;
    ads.Max_banner = settings.bannerUnit;
    ads.Max_Interstitial = settings.interstitialUnit;
    ads.Max_VideoReward = settings.rewardedUnit;
    Engine::Button* close = nullptr;
    Engine::Object& overlay = BuildLoadingAds(world, adsObject, close);
    overlay.SetActive(false);
    ads._loadingAds = Engine::Ref<Engine::Object>(&overlay);
    // BuildLoadingAds has filled `close` by now, so it is not null here.
    ads.btn_X_ads = Engine::Ref<Engine::Button>(close);

    world.CreateObject("AppOpenAdManager").Add<AppOpenAdManager>().AD_UNIT_ID =
        settings.appOpenUnit;
}

}  // namespace App
