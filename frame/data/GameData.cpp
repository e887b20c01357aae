/*
 * Reads and writes the saved game state through typed accessors over the platform preference
 * store. Each named accessor fixes a key, a default and the child part "none", then goes through
 * the GetData and SetData helpers, which build the full key with StoredKey. The default in a
 * getter is what a fresh store reports, so it also defines the state of a new player. Coin and
 * music writes raise their signal after the store has been saved.
 */
#include "frame/data/GameData.h"

#include <algorithm>
#include <cstdint>

#include "frame/data/StringHelper.h"
#include "platform/app.h"
#include "platform/engine/Log.h"
#include "platform/prefs.h"

namespace Data {

namespace {

constexpr std::string_view kNone = "none";

}  // namespace

Engine::Signal<> GameData::OnCoinChanged;
Engine::Signal<> GameData::OnMusicChanged;

// Changing any of the three parts makes values saved earlier unreachable, and they read as their
// defaults again.
std::string GameData::StoredKey(std::string_view key, std::string_view child) {
    return Engine::Str(key, "_", child, "_", Platform::App().packageId);
}

// Gives each pen its own record: name "a" and id 3 make "a_3", which StoredKey extends to
// "a_3_none_" plus the package id.
std::string GameData::PenKey(std::string_view name, int32_t id) {
    return Engine::Str(name, "_", id);
}

std::string GameData::GetDataString(std::string_view key, std::string_view defaultValue,
                                    std::string_view child) {
    return Platform::Prefs()->GetString(StoredKey(key, child), defaultValue);
}

void GameData::SetDataString(std::string_view key, std::string_view value, std::string_view child) {
    Platform::PreferenceStore& store = *Platform::Prefs();
    store.SetString(StoredKey(key, child), value);
    store.Save();
}

int32_t GameData::GetDataInt(std::string_view key, int32_t defaultValue, std::string_view child) {
    return Platform::Prefs()->GetInt(StoredKey(key, child), defaultValue);
}

void GameData::SetDataInt(std::string_view key, int32_t value, std::string_view child) {
    Platform::PreferenceStore& store = *Platform::Prefs();
    store.SetInt(StoredKey(key, child), value);
    store.Save();
}

bool GameData::GetDataBool(std::string_view key, bool defaultValue, std::string_view child) {
    return Platform::Prefs()->GetBool(StoredKey(key, child), defaultValue);
}

void GameData::SetDataBool(std::string_view key, bool value, std::string_view child) {
    Platform::PreferenceStore& store = *Platform::Prefs();
    store.SetBool(StoredKey(key, child), value);
    store.Save();
}

std::string GameData::Version() {
    // The first "none" is the value returned when no version is stored; kNone is the child part of
    // the key.
    return GetDataString(StringHelper::VERSION, "none", kNone);
}
void GameData::SetVersion(std::string_view value) {
    SetDataString(StringHelper::VERSION, value, kNone);
}

bool GameData::OpenApp() {
    return GetDataBool(StringHelper::OPENAPP, false, kNone);
}
void GameData::SetOpenApp(bool value) {
    SetDataBool(StringHelper::OPENAPP, value, kNone);
}

bool GameData::FirstPlay() {
    // Defaults to true, unlike the other launch flags, so an empty store counts as a first play
    // until false is written.
    return GetDataBool(StringHelper::FIRSTPLAY, true, kNone);
}
void GameData::SetFirstPlay(bool value) {
    SetDataBool(StringHelper::FIRSTPLAY, value, kNone);
}

bool GameData::NewInstall() {
    return GetDataBool(StringHelper::NEWINSTALL, false, kNone);
}
void GameData::SetNewInstall(bool value) {
    SetDataBool(StringHelper::NEWINSTALL, value, kNone);
}

bool GameData::IsRemoveAds() {
    return GetDataBool(StringHelper::ISREMOVEADS, false, kNone);
}

int32_t GameData::Coin() {
    return GetDataInt(StringHelper::COIN, 0, kNone);
}
void GameData::SetCoin(int32_t value) {
    SetDataInt(StringHelper::COIN, value, kNone);
    OnCoinChanged.Invoke();
}

void GameData::AddCoin(int32_t amount) {
    // Summed in 64 bits because a 32-bit sum could overflow before the clamp sees it: 2147483647 +
    // 1 is stored as 2147483647. A negative amount takes coins away.
    const int64_t sum = int64_t{Coin()} + amount;
    SetCoin(static_cast<int32_t>(std::clamp<int64_t>(sum, INT32_MIN, INT32_MAX)));
}

int32_t GameData::Level() {
    // Levels count from 1, so a new player starts there with none finished.
    return GetDataInt(StringHelper::LEVEL, 1, kNone);
}
void GameData::SetLevel(int32_t value) {
    SetDataInt(StringHelper::LEVEL, value, kNone);
}

bool GameData::Sound() {
    return GetDataBool(StringHelper::SOUND, true, kNone);
}
void GameData::SetSound(bool value) {
    SetDataBool(StringHelper::SOUND, value, kNone);
}

bool GameData::Music() {
    return GetDataBool(StringHelper::MUSIC, true, kNone);
}
// Of the three switches for sound, music and vibration, only this one notifies listeners.
void GameData::SetMusic(bool value) {
    SetDataBool(StringHelper::MUSIC, value, kNone);
    OnMusicChanged.Invoke();
}

bool GameData::Vibrate() {
    return GetDataBool(StringHelper::VIBRATE, true, kNone);
}
void GameData::SetVibrate(bool value) {
    SetDataBool(StringHelper::VIBRATE, value, kNone);
}

int32_t GameData::Pen() {
    return GetDataInt(StringHelper::PEN, 0, kNone);
}
void GameData::SetPen(int32_t value) {
    SetDataInt(StringHelper::PEN, value, kNone);
}

// The default depends on the id, so pen 0 reads as owned without any record. These records share
// their base name with the chosen pen, but the id suffix keeps the keys apart.
bool GameData::GetPenUnlocked(int32_t id) {
    return GetDataBool(PenKey(StringHelper::PEN, id), id == 0, kNone);
}

void GameData::SetPenUnlocked(int32_t id) {
    SetDataBool(PenKey(StringHelper::PEN, id), true, kNone);
}

int32_t GameData::GetPenWatch(int32_t id) {
    return GetDataInt(PenKey(StringHelper::PENWATCH, id), 0, kNone);
}

void GameData::SetPenWatch(int32_t id) {
    const std::string key = PenKey(StringHelper::PENWATCH, id);
    const int32_t count = GetDataInt(key, 0, kNone);
    // The count stays at the 32-bit maximum, since adding one there would be signed overflow. The
    // write happens even then.
    SetDataInt(key, count == INT32_MAX ? count : count + 1, kNone);
}

}  // namespace Data
