/*
 * Each pair of accessors passes one key straight to GameData and keeps nothing itself, so a
 * written value is what the next read asks for. The defaults live in the getters and count until a
 * setter has stored a value. A new option needs its own key and the same last argument in both
 * halves of its pair.
 */
#include "frame/data/PlayOptions.h"

#include "frame/data/GameData.h"

namespace Data {

namespace {
constexpr std::string_view kNone = "none";
}  // namespace

// The one option that defaults to true: a player who never touched the settings gets hints, while
// the other five start off.
bool PlayOptions::Hints() {
    return GameData::GetDataBool(HINTS, true, kNone);
}
void PlayOptions::SetHints(bool value) {
    GameData::SetDataBool(HINTS, value, kNone);
}
bool PlayOptions::ColorNames() {
    return GameData::GetDataBool(COLORNAMES, false, kNone);
}
void PlayOptions::SetColorNames(bool value) {
    GameData::SetDataBool(COLORNAMES, value, kNone);
}
bool PlayOptions::ColorBlindAid() {
    return GameData::GetDataBool(COLORBLINDAID, false, kNone);
}
void PlayOptions::SetColorBlindAid(bool value) {
    GameData::SetDataBool(COLORBLINDAID, value, kNone);
}
bool PlayOptions::ReducedMotion() {
    return GameData::GetDataBool(REDUCEDMOTION, false, kNone);
}
void PlayOptions::SetReducedMotion(bool value) {
    GameData::SetDataBool(REDUCEDMOTION, value, kNone);
}
bool PlayOptions::LeftHanded() {
    return GameData::GetDataBool(LEFTHANDED, false, kNone);
}
void PlayOptions::SetLeftHanded(bool value) {
    GameData::SetDataBool(LEFTHANDED, value, kNone);
}
bool PlayOptions::LargeText() {
    return GameData::GetDataBool(LARGETEXT, false, kNone);
}
void PlayOptions::SetLargeText(bool value) {
    GameData::SetDataBool(LARGETEXT, value, kNone);
}

}  // namespace Data
