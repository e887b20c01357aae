/*
 * Turns the figures gathered during an autoplay run into single lines of text, and reads the
 * process's memory use. The line builders keep no state: each takes its record by const reference
 * and returns a string with no line break, so printing is left to the caller. PlayTotals::Add
 * folds a finished level into the sums that ClosingLine reports, so it has to run before that line
 * is built.
 */
#include "app/autoplay/PlayReport.h"

#include <unistd.h>

#include <cstdio>
#include <fstream>

namespace App {

namespace {

// Fixed(7.184, 2) gives "7.18". snprintf never writes past the buffer, so a huge value is cut to
// 63 characters.
std::string Fixed(double value, int digits) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", digits, value);
    return text;
}

}  // namespace

// Call it once per finished level; a second call with the same record counts that level and its
// dots twice.
void PlayTotals::Add(const LevelPlay& play) {
    ++levels;
    dots += play.dots;
}

std::string LevelLine(const LevelPlay& play) {
    return "autoplay level=" + std::to_string(play.level) + " dots=" + std::to_string(play.dots) +
           " frames=" + std::to_string(play.frames) + " game_s=" + Fixed(play.gameSeconds, 2) +
           " wall_ms=" + Fixed(play.wallMilliseconds, 1) +
           " rss_kib=" + std::to_string(play.residentKiB) +
           " outline_hidden=" + std::to_string(play.outlineHidden) + " snapshot=" + play.snapshot;
}

std::string VisitsLine(const ScreenVisits& v) {
    return "autoplay visits home=" + std::to_string(v.home) +
           " settings=" + std::to_string(v.settings) + " gallery=" + std::to_string(v.gallery) +
           " shop=" + std::to_string(v.shop) + " advert=" + std::to_string(v.advert) +
           " rating=" + std::to_string(v.rating) + " new_pen=" + std::to_string(v.newPen);
}

std::string PaceLine(int level, const PaceTotals& p) {
    return "autoplay pace level=" + std::to_string(level) + " coins=" + std::to_string(p.coins) +
           " earned=" + std::to_string(p.earned) + " spent=" + std::to_string(p.spent) +
           " interstitials=" + std::to_string(p.interstitials) +
           " interstitial_s=" + Fixed(p.interstitialSeconds, 1) +
           " rewarded=" + std::to_string(p.rewarded);
}

std::string AdvertsLine(const PaceTotals& p) {
    return "autoplay adverts interstitials=" + std::to_string(p.interstitials) +
           " interstitial_s=" + Fixed(p.interstitialSeconds, 1) +
           " rewarded=" + std::to_string(p.rewarded) +
           " rewarded_s=" + Fixed(p.rewardedSeconds, 1) + " app_open=" + std::to_string(p.appOpen) +
           " app_open_s=" + Fixed(p.appOpenSeconds, 1) +
           " first_interstitial_after=" + std::to_string(p.firstInterstitialAfter) +
           " coins=" + std::to_string(p.coins) + " earned=" + std::to_string(p.earned) +
           " spent=" + std::to_string(p.spent);
}

std::string ClosingLine(const PlayTotals& totals, const RunSpan& run, const std::string& result) {
    // Game seconds become milliseconds before the division: 7.18 s played in 36.2 ms is 7180 /
    // 36.2, printed as 198.3. Without the guard a zero wall time would print as inf or nan.
    const double speed =
        run.wallMilliseconds > 0.0 ? run.gameSeconds * 1000.0 / run.wallMilliseconds : 0.0;
    return "autoplay done levels=" + std::to_string(totals.levels) +
           " dots=" + std::to_string(totals.dots) + " frames=" + std::to_string(run.frames) +
           " game_s=" + Fixed(run.gameSeconds, 2) + " wall_ms=" + Fixed(run.wallMilliseconds, 1) +
           " speed=" + Fixed(speed, 1) + " result=" + result;
}

int64_t ResidentKiB() {
    // The first two fields of statm are the total and the resident size, both in pages; the first
    // is read only to reach the second. Where the file does not exist the extraction fails and the
    // result is 0.
    std::ifstream statm("/proc/self/statm");
    int64_t size = 0, resident = 0;
    if (!(statm >> size >> resident)) return 0;
    // With 4096-byte pages the factor is 4, so 20078 pages make 80312 KiB.
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

}  // namespace App
