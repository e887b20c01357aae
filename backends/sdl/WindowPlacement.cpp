/*
 * Decides where the window opens and keeps its last place in a small file of name=value lines. A
 * saved place is used unchanged when enough of its top edge lies on one display; otherwise a
 * centred window is fitted to the first display. Reading checks only the syntax, range and minimum
 * size, and PlaceWindow compares the place with the displays.
 */
#include "backends/sdl/WindowPlacement.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>

#include "backends/sdl/Letterbox.h"
#include "platform/files.h"

namespace Backend {

namespace {

// Larger than any desktop; a bigger number in the file is damage.
constexpr int kMaxCoordinate = 100000;
// How much of the window's top edge must lie on a display to keep the saved place.
constexpr int kGrabWidth = 100;
constexpr int kGrabHeight = 40;

int Overlap(int a0, int a1, int b0, int b1) {
    return std::max(0, std::min(a1, b1) - std::max(a0, b0));
}

// On a 1920 x 1080 display at 0,0, a 540 x 960 window at x=1800 overlaps by 120 units and passes,
// while at x=1850 it overlaps by 70 and fails. The whole 40-unit strip must fit vertically, so
// y=-1 fails with 39.
bool Reachable(const ScreenRect& window, const ScreenRect& display) {
    if (window.w > display.w || window.h > display.h) return false;
    const int across = Overlap(window.x, window.x + window.w, display.x, display.x + display.w);
    const int down = Overlap(window.y, window.y + kGrabHeight, display.y, display.y + display.h);
    return across >= std::min(kGrabWidth, window.w) && down >= kGrabHeight;
}

}  // namespace

// Starts from the height; if the matching width is too large, starts again from the width, so the
// logical shape holds either way. The minimums applied afterwards can change that shape.
ScreenRect FitWindow(const ScreenRect& usable) {
    double h = std::floor(usable.h * kWindowShare);
    double w = std::floor(h * kLogicalWidth / kLogicalHeight);
    if (w > usable.w * kWindowShare) {
        w = std::floor(usable.w * kWindowShare);
        h = std::floor(w * kLogicalHeight / kLogicalWidth);
    }
    const int iw = std::max(kMinWindowWidth, static_cast<int>(w));
    const int ih = std::max(kMinWindowHeight, static_cast<int>(h));
    return {usable.x + (usable.w - iw) / 2, usable.y + (usable.h - ih) / 2, iw, ih};
}

WindowPlace PlaceWindow(const std::optional<WindowPlace>& saved,
                        const std::vector<ScreenRect>& usableDisplays) {
    if (usableDisplays.empty()) {
        // Nothing known of the screen: the saved size, else the logical screen's shape.
        if (saved) return *saved;
        return {{0, 0, 405, 720}, false};
    }
    // Displays are tested one at a time, so a top edge split between two does not add up.
    if (saved)
        for (const ScreenRect& display : usableDisplays)
            if (Reachable(saved->rect, display)) return *saved;
    // Only the saved position and size are given up; a saved full screen still applies.
    return {FitWindow(usableDisplays.front()), saved && saved->fullscreen};
}

std::optional<WindowPlace> ReadWindowPlace(const std::string& path, std::string& error) {
    error.clear();
    std::optional<std::string> whole;
    try {
        // Five short lines.
        whole = Platform::ReadFileWithin(path, 4096);
    } catch (const Platform::FileError& e) {
        error = e.what();
        return std::nullopt;
    }
    // Leaves `error` empty, which tells this case from a file that could not be read or parsed.
    if (!whole) return std::nullopt;
    std::istringstream in(*whole);
    std::map<std::string, int> values;
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        if (line.empty()) continue;
        const size_t eq = line.find('=');
        const std::string where = path + ":" + std::to_string(number) + ": ";
        if (eq == std::string::npos) {
            error = where + "not a name=value line";
            return std::nullopt;
        }
        const std::string name = line.substr(0, eq);
        const std::string text = line.substr(eq + 1);
        int value = 0;
        const auto [end, code] = std::from_chars(text.data(), text.data() + text.size(), value);
        // `code` catches overflow and empty text, `end` catches trailing characters as in 12px.
        // The bound also keeps later sums such as x + width well inside an int.
        if (code != std::errc() || end != text.data() + text.size() || value < -kMaxCoordinate ||
            value > kMaxCoordinate) {
            error = where + name + " is not a whole number of screen units: \"" + text + "\"";
            return std::nullopt;
        }
        values[name] = value;
    }
    // Other names were parsed above but are ignored, and a repeated name keeps its last value.
    for (const char* name : {"x", "y", "width", "height", "fullscreen"})
        if (!values.count(name)) {
            error = path + ": no " + name;
            return std::nullopt;
        }
    WindowPlace place{{values["x"], values["y"], values["width"], values["height"]},
                      values["fullscreen"] != 0};
    if (place.rect.w < kMinWindowWidth || place.rect.h < kMinWindowHeight) {
        error = path + ": a window of " + std::to_string(place.rect.w) + " x " +
                std::to_string(place.rect.h) + " is too small";
        return std::nullopt;
    }
    return place;
}

bool WriteWindowPlace(const std::string& path, const WindowPlace& place, std::string& error) {
    const std::string next = path + ".new";
    {
        std::ofstream out(next, std::ios::trunc);
        out << "x=" << place.rect.x << "\ny=" << place.rect.y << "\nwidth=" << place.rect.w
            << "\nheight=" << place.rect.h << "\nfullscreen=" << (place.fullscreen ? 1 : 0) << "\n";
        // Closing flushes the buffer, so a failed write shows in the test below, before the
        // rename.
        out.close();
        if (!out) {
            error = next + ": cannot write";
            return false;
        }
    }
    std::error_code ec;
    // The old file stays in place until the finished one replaces it.
    std::filesystem::rename(next, path, ec);
    if (ec) {
        error = path + ": cannot write: " + ec.message();
        std::filesystem::remove(next, ec);
        return false;
    }
    return true;
}

}  // namespace Backend
