#pragma once

#include <functional>

#include <memory>
#include <vector>

#include "level/data/LevelData.h"

#include "platform/animation.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Signal.h"
#include "platform/engine/World.h"
#include "platform/localisation.h"
#include "platform/tween.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/SpriteWidget.h"

namespace Item {
class CoinFlight;
}

namespace UI_Panel {

class PanelUnlock;

// The completion panel. Showing it reports the win, shows the finished picture and the pen
// unlocked by levels 10 and 25, and plays its entrance; hiding it rewinds its entrance. What
// the level earns is saved when the level completes (SaveCompletion, then SetCompletion);
// shown with no completion in play, showing it saves that too.
class PanelWin : public Engine::Component {
public:
    static constexpr int kWinCoins = 10;
    static constexpr int kClaimCoins = 20;
    // How long the claim button says that no advert can play.
    static constexpr float kNoVideoSeconds = 2.0f;

    Engine::Ref<Engine::Button> replayButton;
    Engine::Ref<Engine::Button> nextButton;
    Engine::Ref<Engine::Button> watchClaimButton;
    Engine::Ref<Engine::SkeletonAnimation> winAnim;  // optional
    std::vector<Engine::Ref<Engine::Tween>> tweenList;
    Engine::Ref<PanelUnlock> pUnlock;
    // Optional: the finished picture (the level's snapshot), shown with its parent frame, and
    // what shows instead when there is none.
    Engine::Ref<Engine::ImageWidget> picture;
    Engine::Ref<Engine::Object> star;
    // Optional: the picture's name under the title, from the level catalogue.
    Engine::Ref<Engine::Label> pictureName;
    std::shared_ptr<const Data::LevelData> lvData;
    // Optional: the note shown on the claim button, in place of `claimFace`, when no rewarded
    // advert can play.
    Engine::Ref<Engine::Object> noVideoNote;
    std::vector<Engine::Ref<Engine::Object>> claimFace;
    // Optional: the title, whose term says how the level went (SetPraise).
    Engine::Ref<Engine::LocalizedLabel> title;
    // Optional: the level's coins flying to a counter as the panel opens.
    Engine::Ref<Item::CoinFlight> coins;

    // Replay or next: the saved level is to be played.
    Engine::Signal<> onPlay;
    // The saved level as the drawing controller reads it, within the pack; the stored value
    // when not set.
    std::function<int()> savedLevel;

    // Saves what completing `level` earns: its coins, the level after it as the saved level,
    // and the pen of levels 10 and 25. The drawing controller calls it the moment the level
    // completes, so a game closed in the celebration before the panel keeps the level.
    static void SaveCompletion(int level);
    // The completion in play, already saved (0: none); a level being loaded clears it.
    void SetCompletion(int level) { completion_ = level; }
    int SavedLevel() const;
    void ClearCompletion() { completion_ = 0; }
    // The title's term for the completion in play; the plain title when none is given.
    void SetPraise(const std::string& term);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void WinAnim();
    void OnReplayButton();
    void OnNextButton();
    void OnWatchClaimButton();
    // The rewarded advert's answer: true when the reward was earned.
    void OnClaimResult(bool rewarded);
    bool ShowsNoVideoNote() const;

private:
    void ShowPicture(int level);
    // Hides this panel and shows the heads-up panel again.
    void BackToGame();
    void SetNoVideoNote(bool shown);

    int completion_ = 0;
};

}  // namespace UI_Panel
