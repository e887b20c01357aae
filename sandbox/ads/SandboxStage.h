#pragma once

// Where the sandbox advertising services live in the game's world: one object that survives
// scene loads, whose component runs their delays on game time, hears focus changes, and
// holds the banner and the full-screen advert cards drawn above everything.
#include <functional>
#include <string>

#include "platform/engine/World.h"
#include "platform/names.h"
#include "platform/widgets/Widget.h"

namespace Sandbox {

// Widget depths: the banner under the game's overlays, full-screen adverts above all.
inline constexpr int kBannerDepth = 20000;
inline constexpr int kFullScreenDepth = 30000;
// Names for players and scripts: the stage's root object, the open full-screen card under it
// and the card's close button ("SandboxAds/SandboxAdCard/btn_close_ad").
inline constexpr const char* kStageName = "SandboxAds";
inline constexpr const char* kCardName = Names::kAdCard;
inline constexpr const char* kCloseButtonName = "btn_close_ad";

// A plain filled rectangle.
class FillWidget : public Engine::Widget {
public:
    void Draw(Engine::UiCanvas& canvas, Engine::Color tint) override;
};

class StageComponent : public Engine::Component {
public:
    std::function<void(bool)> onFocus;
    void OnFocus(bool hasFocus) override {
        if (onFocus) onFocus(hasFocus);
    }
};

// What a full-screen advert card shows and reports.
struct CardOptions {
    std::string title;  // a string-table term: "AD_TITLE", "AD_TITLE_REWARDED"...
    std::string network;
    float closeAfter = 3.0f;          // the close button appears after this many seconds
    float watchSeconds = 0.0f;        // > 0: a reward countdown; the close button shows at once
    std::function<void()> onWatched;  // the countdown reached 0
    std::function<void()> onClicked;  // the card itself was pressed
    std::function<void()> onClosed;   // the close button was pressed
};

class Stage {
public:
    explicit Stage(Engine::World& world);
    ~Stage();
    Stage(const Stage&) = delete;
    Stage& operator=(const Stage&) = delete;

    Engine::World& World() { return world_; }
    // Runs `fn` after `seconds` of game time, on the main thread (0: in the next timer pass).
    void After(float seconds, std::function<void()> fn);
    void SetFocusHandler(std::function<void(bool)> handler);

    // Opens a card above everything (closing an open one first); it takes all input until
    // closed, and the back key closes it once its close button shows.
    void OpenCard(const CardOptions& options);
    bool CardOpen() const;
    // Closes the card as its close button would, whether or not the button shows yet.
    void CloseCard();

    Engine::Object& Root();

private:
    Engine::World& world_;
    Engine::Ref<Engine::Object> root_;
    Engine::Ref<StageComponent> component_;
    Engine::Ref<Engine::Object> card_;
    std::function<void()> onClosed_;
};

}  // namespace Sandbox
