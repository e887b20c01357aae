#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/engine/Signal.h"

namespace Data {

// Everything the game remembers between launches, read from and written to the preference
// store on every access: nothing is cached here. A value lives under the stored key
// "{key}_{child}_{package id}", the package id read at each access; each write saves the
// store at once.
class GameData {
public:
    GameData() = delete;

    // Raised after every write of Coin / Music (also when the value is unchanged), once the
    // store holds the new value. Add listeners with their owning component so they are
    // dropped when it is destroyed.
    static Engine::Signal<> OnCoinChanged;
    static Engine::Signal<> OnMusicChanged;

    // The app version seen at the last version change, without dots; "none" at first.
    static std::string Version();
    static void SetVersion(std::string_view value);
    // The game scene has been entered at least once.
    static bool OpenApp();
    static void SetOpenApp(bool value);
    // No version bookkeeping has happened yet.
    static bool FirstPlay();
    static void SetFirstPlay(bool value);
    // The installed version is the one the player started with.
    static bool NewInstall();
    static void SetNewInstall(bool value);
    // Adverts are off. Nothing writes it.
    static bool IsRemoveAds();
    static int32_t Coin();
    static void SetCoin(int32_t value);
    // Adds to the balance, saturating at the ends of the 32-bit range instead of wrapping.
    static void AddCoin(int32_t amount);
    // The level to play next; every level below it is finished.
    static int32_t Level();
    static void SetLevel(int32_t value);
    static bool Sound();
    static void SetSound(bool value);
    static bool Music();
    static void SetMusic(bool value);
    static bool Vibrate();
    static void SetVibrate(bool value);
    // The id of the chosen pen.
    static int32_t Pen();
    static void SetPen(int32_t value);

    // Ownership of a pen: pen 0 is owned from the start. Ownership is never taken back.
    static bool GetPenUnlocked(int32_t id);
    static void SetPenUnlocked(int32_t id);
    // Rewarded adverts watched towards a pen; SetPenWatch counts one more.
    static int32_t GetPenWatch(int32_t id);
    static void SetPenWatch(int32_t id);

    static std::string GetDataString(std::string_view key, std::string_view defaultValue,
                                     std::string_view child);
    static void SetDataString(std::string_view key, std::string_view value, std::string_view child);
    static int32_t GetDataInt(std::string_view key, int32_t defaultValue, std::string_view child);
    static void SetDataInt(std::string_view key, int32_t value, std::string_view child);
    static bool GetDataBool(std::string_view key, bool defaultValue, std::string_view child);
    static void SetDataBool(std::string_view key, bool value, std::string_view child);

    // "{key}_{child}_{package id}".
    static std::string StoredKey(std::string_view key, std::string_view child);

private:
    static std::string PenKey(std::string_view name, int32_t id);
};

}  // namespace Data
