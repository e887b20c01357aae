// Interstitial pacing: the band of the last finished level decides by its step, else the
// interval flag does; the resume timer gates app-open adverts after a full-screen advert.
#include <algorithm>

#include "frame/data/GameData.h"
#include "platform/engine/Log.h"
#include "services/ads/AdsManager.h"

namespace PluginManager {

int AdsManager::GetIndexLevel(int level, const std::vector<int32_t>& data) const {
    // The bound comes from SettingLevel, and never reaches past `data`; levels past the last
    // start fall back to band 0.
    const int bands = static_cast<int>(std::min(SettingLevel.size(), data.size())) - 1;
    for (int i = 0; i < bands; ++i)
        if (data[i] <= level && level < data[i + 1]) return i;
    return 0;
}

int AdsManager::GetIndexData(int level, const std::vector<int32_t>& data) const {
    const int index = GetIndexLevel(level, data);
    return index < static_cast<int>(data.size()) ? index : 0;
}

bool AdsManager::checkCountLevelShowAds(int levelCurrentPlay, int levelCountAds, int levelMin) {
    // 64-bit, so a step of -1 and extreme levels cannot overflow.
    const int64_t difference = int64_t{levelCurrentPlay} - levelMin;
    if (levelCountAds == 0) return difference == 0;
    return difference % levelCountAds == 0;
}

bool AdsManager::CheckedShowAD(bool isInGame, bool /*isWin*/) {
    const int saved = Data::GameData::Level();
    Engine::Log::Error(Engine::Str("LEVEL: ", saved));
    // The saved level has already moved on to the next one.
    const int lvl = std::max(saved - 1, 1);
    const int i = GetIndexData(lvl, SettingLevel);
    const int32_t interval = SettingTimeNormal[i];
    const int32_t step = SettingPlay[i];

    bool show = isTimerAD;
    if (isInGame) {
        if (lvl < SettingLevel[i] || lvl < SettingLevel[0]) return false;
        if (lvl == SettingLevel[0] || checkCountLevelShowAds(lvl, step, SettingLevel[i]))
            show = true;
    }
    if (!show) return false;
    isTimerAD = false;
    StartIntervalTimer(static_cast<float>(interval));
    return true;
}

Engine::Sequence AdsManager::TimerADIEnumerator(float vaTimer) {
    isTimerAD = false;
    float remaining = vaTimer;
    while (remaining > 0.0f) {
        remaining -= 1.0f;
        if (remaining <= 0.0f) isTimerAD = true;
        co_await Engine::Wait{1.0f};
    }
    co_await Engine::NextFrame{};
}

Engine::Sequence AdsManager::TimerADResumeIEnumerator(float vaTimer) {
    isTimeAdResume = false;
    float remaining = vaTimer;
    while (remaining > 0.0f) {
        remaining -= 1.0f;
        Engine::Log::Error(Engine::Str("ADTIME Resume: ", static_cast<long long>(remaining)));
        if (remaining <= 0.0f) isTimeAdResume = true;
        co_await Engine::Wait{1.0f};
    }
    co_await Engine::NextFrame{};
}

void AdsManager::StartIntervalTimer(float seconds) {
    StopIntervalTimer();
    intervalTimer_ = StartSequence(TimerADIEnumerator(seconds));
}

void AdsManager::StopIntervalTimer() {
    if (intervalTimer_ != 0) StopSequence(intervalTimer_);
    intervalTimer_ = 0;
}

bool AdsManager::IsIntervalTimerRunning() const {
    return intervalTimer_ != 0 && IsSequenceRunning(intervalTimer_);
}

void AdsManager::RunTimerResumeAds() {
    isTimeAdResume = false;
    if (resumeTimer_ != 0) StopSequence(resumeTimer_);
    resumeTimer_ = 0;
    Engine::Log::Error(Engine::Str("TIME: ", Timer_Resume));
    resumeTimer_ = StartSequence(TimerADResumeIEnumerator(static_cast<float>(Timer_Resume)));
}

void AdsManager::RecallADTime() {
    if (isStartTimeAD || Data::GameData::IsRemoveAds() || !IsIntervalTimerRunning()) return;
    isStartTimeAD = true;
    StopIntervalTimer();
}

}  // namespace PluginManager
