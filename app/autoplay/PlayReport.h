#pragma once

// The lines the autoplay prints: one per finished level and a closing line with the totals.
// Fields are "key=value" pairs so scripts can read them; the snapshot path comes last, as it
// may hold spaces.
#include <cstdint>
#include <string>

namespace App {

struct LevelPlay {
    int level = 0;
    int64_t dots = 0;
    int64_t frames = 0;
    double gameSeconds = 0.0;
    double wallMilliseconds = 0.0;
    int64_t residentKiB = 0;  // the process's resident memory when the level ended
    // Traced dots its snapshot does not show (covered by what is drawn above the outline);
    // -1 when the snapshot could not be read.
    int64_t outlineHidden = 0;
    std::string snapshot;  // where the level's snapshot is written
};

struct PlayTotals {
    int levels = 0;
    int64_t dots = 0;

    void Add(const LevelPlay& play);
};

// "autoplay level=3 dots=812 frames=431 game_s=7.18 wall_ms=36.2 rss_kib=80312
// outline_hidden=0 snapshot=..."
std::string LevelLine(const LevelPlay& play);
// How often the autoplay came to each screen on its road (a screen entered, not frames on it).
struct ScreenVisits {
    int home = 0, settings = 0, gallery = 0, shop = 0, advert = 0, rating = 0, newPen = 0;
};

// "autoplay visits home=2 settings=2 gallery=2 shop=2 advert=5 rating=1 new_pen=0"
std::string VisitsLine(const ScreenVisits& visits);

// What the run paid and what its adverts took, so far: coins are counted as the saved
// balance moves (a rise is earned, a fall is spent in the shop); advert seconds are game
// seconds with the full-screen card showing.
struct PaceTotals {
    int64_t coins = 0;  // the balance
    int64_t earned = 0;
    int64_t spent = 0;
    int interstitials = 0;
    double interstitialSeconds = 0.0;
    int rewarded = 0;
    double rewardedSeconds = 0.0;
    int appOpen = 0;  // on the loading screen, before any play
    double appOpenSeconds = 0.0;
    // The last level finished when the first interstitial showed; -1 while none has.
    int firstInterstitialAfter = -1;
};

// "autoplay pace level=12 coins=40 earned=150 spent=110 interstitials=2 interstitial_s=7.9
// rewarded=1": after each finished level, the totals so far.
std::string PaceLine(int level, const PaceTotals& pace);
// "autoplay adverts interstitials=... interstitial_s=... rewarded=... rewarded_s=...
// app_open=... app_open_s=... first_interstitial_after=... coins=... earned=... spent=..."
std::string AdvertsLine(const PaceTotals& pace);

// The whole run, from its first frame to its last.
struct RunSpan {
    int64_t frames = 0;
    double gameSeconds = 0.0;
    double wallMilliseconds = 0.0;
};

// "autoplay done levels=2 dots=... frames=... game_s=... wall_ms=... speed=... result=ok":
// the levels and dots finished, the frames and times of the whole run, game seconds per wall
// second, and "ok" or why the run gave up.
std::string ClosingLine(const PlayTotals& totals, const RunSpan& run, const std::string& result);

// This process's resident memory in KiB, 0 where the system does not say.
int64_t ResidentKiB();

}  // namespace App
