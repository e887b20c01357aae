#pragma once

// Where the window opens: 9:16 within most of the usable screen, centred, or where the player
// left it last time. The last place is kept in a small text file of the data folder, apart
// from the game's saved progress:
//
//     x=120
//     y=40
//     width=405
//     height=720
//     fullscreen=0
#include <optional>
#include <string>
#include <vector>

namespace Backend {

struct ScreenRect {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;

    constexpr bool operator==(const ScreenRect&) const = default;
};

struct WindowPlace {
    ScreenRect rect;  // the windowed place, also while full screen
    bool fullscreen = false;

    constexpr bool operator==(const WindowPlace&) const = default;
};

// The share of the usable height (or width, if narrower) a new window takes.
constexpr double kWindowShare = 0.9;
// The smallest window that still shows the game.
constexpr int kMinWindowWidth = 180;
constexpr int kMinWindowHeight = 320;

// The largest 9:16 window within kWindowShare of `usable` (a display's area without panels
// and docks), centred in it.
ScreenRect FitWindow(const ScreenRect& usable);

// The saved place if enough of it lies on one of the displays (its top edge can still be
// grabbed) and it fits that display; else a fresh fit on the first display.
WindowPlace PlaceWindow(const std::optional<WindowPlace>& saved,
                        const std::vector<ScreenRect>& usableDisplays);

// The file's place; none when it does not exist. A file that cannot be read or is damaged
// gives none and, in `error`, what is wrong and where (file and line).
std::optional<WindowPlace> ReadWindowPlace(const std::string& path, std::string& error);
// False, with the reason in `error`, when the file cannot be written. Written whole to a
// neighbour first, so a crash leaves the old file or the new one.
bool WriteWindowPlace(const std::string& path, const WindowPlace& place, std::string& error);

}  // namespace Backend
