#pragma once

// The simulated player of `inkdots --autoplay`. It plays the whole game as a person would,
// from the loading screen on: it looks at the screen (widgets by their object names and
// rectangles, see Sight.h), decides, and acts only through the pointer events the backend
// produces from the mouse or a finger, so every hit test and the drawing controller see
// exactly what a mouse would give. It never calls a handler.
//
// On its road: play from home, hold over the picture until the outline is traced (lifting
// and pressing again now and then), a swatch for each region, hold to paint, next on the
// completion panel; it closes what opens on the way (the new-pen panel), sometimes uses
// undo, replay and the rewarded claim, and every few levels goes home, through the gallery,
// the shop and the settings (the about page the first time). One line per finished level,
// a line of what it earned and what adverts it saw after each, and at the end a line of the
// adverts, one of the screens it reached and a closing line go to `print`.
#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>

#include "app/autoplay/PlayReport.h"
#include "platform/engine/Math.h"
#include "platform/engine/Random.h"
#include "platform/engine/World.h"

namespace Controller {
class GameController;
}

namespace App {

class AutoPlayer : public Engine::Component {
public:
    int levels = 0;      // quits the world after this many finished levels; 0: never
    uint64_t seed = 1;   // the player's own choices: holds, colours, visits
    int visitEvery = 4;  // finished levels between trips home, to the gallery and the shop
    // Off: it only plays, never leaving the game scene of its own accord (a run started in
    // the game scene, where progress and coins must only grow).
    bool lookRound = true;
    float stallSeconds = 240.0f;  // game seconds without a finished level before giving up
    // At the end of the pack (coming-soon) it ends the run; otherwise it reports and waits
    // there, for a run that is counted in frames.
    bool quitAtEnd = true;
    // Where the summary lines go; standard output when unset.
    std::function<void(const std::string&)> print;

    void Start() override;
    void Update() override;

    // Prints the closing line, once: when the run is over or is cut short.
    void Close();
    // It gave up (stuck somewhere); the reason is in the closing line and the log.
    bool Failed() const { return failed_; }
    const PlayTotals& Totals() const { return totals_; }
    const PaceTotals& Pace() const { return pace_; }
    // The last finished level's record.
    const LevelPlay& LastLevel() const { return current_; }

private:
    enum class Touch { Down, Move, Up };
    struct Step {
        Touch touch;
        Engine::Vec2 at;  // screen units
    };
    // What the screen shows, as far as the player's next move goes.
    enum class Sight {
        Waiting,
        Home,
        Gallery,
        Shop,
        Trace,
        Pick,
        Paint,
        Win,
        Advert,   // a full-screen advert over everything
        Rating,   // the store's rating dialog
        Closing,  // the new-pen panel
        Done,     // coming-soon: the pack is played
        Settings,
        About,  // the about page over the settings
    };

    // The finger: gestures are queued and played one step a frame.
    void Push(Touch touch, Engine::Vec2 at);
    void Tap(Engine::Vec2 at);
    void Drag(Engine::Vec2 from, Engine::Vec2 to, int frames);
    void Press(Engine::Vec2 at, float seconds);
    void Lift();

    Sight Look(Controller::GameController* game);
    void Track(Controller::GameController* game);
    void Act(Sight sight, Controller::GameController* game);
    bool ActInPlay(Sight sight, Controller::GameController& game);
    bool ActOnWin();
    bool ActAtHome();
    bool ActInGallery();
    bool ActInShop();
    bool ActOnRating();
    bool ActInSettings();
    void Say(const std::string& line);
    // Counts a screen entered, for the visits line.
    void Count(Sight sight);
    // Follows the coin balance and the full-screen adverts, every frame; `stop` ends the
    // count of an advert still showing.
    void Watch(bool stop = false);
    void Report(const std::string& result);
    void Stop(const std::string& result);
    double Now() const;
    float Pause(float min, float max) { return random_.Range(min, max); }

    Engine::Random random_;
    std::deque<Step> gesture_;
    bool holding_ = false;
    Engine::Vec2 heldAt_;
    double liftAt_ = 0.0;
    double nextAt_ = 0.0;
    Sight last_ = Sight::Waiting;

    // The level being played, from its start to its completion panel.
    bool recording_ = false;
    LevelPlay current_;
    int64_t startFrame_ = 0;
    double startTime_ = 0.0;
    std::chrono::steady_clock::time_point startWall_;
    bool undone_ = false;    // undo used in this level
    bool claimed_ = false;   // claim tried on this completion panel
    bool replayed_ = false;  // the level on screen is a replay

    int finished_ = 0;
    int lastFinished_ = 0;
    bool visitDue_ = false;
    bool galleryDue_ = false;
    bool shopDue_ = false;
    bool settingsDue_ = false;
    bool aboutSeen_ = false;
    int scrolls_ = 0;
    bool looked_ = false;    // the newest picture seen in the gallery
    std::string lastShown_;  // the gallery's numbers in view before the last drag
    bool bought_ = false;
    bool starred_ = false;  // a star chosen on the rating dialog showing
    double progressAt_ = 0.0;

    PlayTotals totals_;
    PaceTotals pace_;
    std::optional<int64_t> coinsSeen_;
    enum class AdKind { None, Interstitial, Rewarded, AppOpen };
    AdKind advert_ = AdKind::None;  // the full-screen advert showing
    double advertSince_ = 0.0;
    ScreenVisits visits_;
    int64_t runFrame_ = 0;
    double runTime_ = 0.0;
    std::chrono::steady_clock::time_point runWall_;
    bool closed_ = false;
    bool failed_ = false;
};

}  // namespace App
