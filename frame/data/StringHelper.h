#pragma once

#include <string_view>

namespace Data {

// Names of the saved values. Each is its own name; GameData composes the stored keys.
class StringHelper {
public:
    StringHelper() = delete;

    static constexpr std::string_view ISREMOVEADS = "ISREMOVEADS";
    static constexpr std::string_view SOUND = "SOUND";
    static constexpr std::string_view MUSIC = "MUSIC";
    static constexpr std::string_view VIBRATE = "VIBRATE";
    static constexpr std::string_view LEVEL = "LEVEL";
    static constexpr std::string_view COIN = "COIN";
    static constexpr std::string_view PEN = "PEN";
    static constexpr std::string_view PENWATCH = "PENWATCH";
    static constexpr std::string_view VERSION = "VERSION";
    static constexpr std::string_view FIRSTPLAY = "FIRSTPLAY";
    static constexpr std::string_view NEWINSTALL = "NEWINSTALL";
    static constexpr std::string_view OPENAPP = "OPENAPP";
};

}  // namespace Data
