/*
 * PlaySound checks the setting, looks the clip up in the manager's list and hands it to the
 * manager's pool. Sound effects switched off, an effect without a clip or an absent manager each
 * end the call silently.
 */
#include "frame/sound/Sound.h"

#include "frame/data/GameData.h"
#include "frame/sound/SoundManager.h"

namespace SoundManager {

void Sound::PlaySound(SoundData soundData, bool ignorePause, bool unloadAudio) {
    if (!Data::GameData::Sound()) return;
    Engine::AudioClipRef clip = GetAudioClip(soundData);
    if (!clip) return;
    if (SoundManager* manager = SoundManager::Instance())
        manager->PlayOneShot(clip, ignorePause, unloadAudio);
}

Engine::AudioClipRef Sound::GetAudioClip(SoundData soundData) {
    SoundManager* manager = SoundManager::Instance();
    if (!manager) return nullptr;
    for (const auto& source : manager->soundSources)
        if (source.sound == soundData) return source.audioClip;
    return nullptr;
}

}  // namespace SoundManager
