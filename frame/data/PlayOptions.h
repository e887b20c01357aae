#pragma once

#include <string_view>

namespace Data {

// The player's choices of help and comfort, saved beside the rest of the settings through
// GameData under keys of their own. Each is read at every access, like GameData.
class PlayOptions {
public:
    PlayOptions() = delete;

    static constexpr std::string_view HINTS = "HINTS";
    static constexpr std::string_view COLORNAMES = "COLORNAMES";
    static constexpr std::string_view COLORBLINDAID = "COLORBLINDAID";
    static constexpr std::string_view REDUCEDMOTION = "REDUCEDMOTION";
    static constexpr std::string_view LEFTHANDED = "LEFTHANDED";
    static constexpr std::string_view LARGETEXT = "LARGETEXT";

    // Help when stuck: on unless switched off.
    static bool Hints();
    static void SetHints(bool value);
    // Each swatch shows its colour's name.
    static bool ColorNames();
    static void SetColorNames(bool value);
    // Swatches and painted regions carry a letter for their colour.
    static bool ColorBlindAid();
    static void SetColorBlindAid(bool value);
    // No camera zoom, confetti or pulsing.
    static bool ReducedMotion();
    static void SetReducedMotion(bool value);
    // Home and undo buttons and the palette mirrored.
    static bool LeftHanded();
    static void SetLeftHanded(bool value);
    // Larger interface text and buttons.
    static bool LargeText();
    static void SetLargeText(bool value);
};

}  // namespace Data
