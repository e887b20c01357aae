/*
 * Keeps a pool of effect players built from one template, and switches the music source with the
 * saved setting. A player's active state is its only busy mark: PlayOneShot activates a free one,
 * and the player deactivates itself when its clip is over.
 */
#include "frame/sound/SoundManager.h"

#include "frame/data/GameData.h"
#include "platform/engine/Log.h"

namespace SoundManager {

void SoundManager::Awake() {
    DontDestroy::Awake();
    if (IsDuplicate()) {
        if (Engine::AudioSource* source = music.Get()) source->SetEnabled(false);
        return;
    }
    // The source's own enable step comes after this one, so with music off it never plays.
    CheckMusic();
}

void SoundManager::Start() {
    InitPool();
    Data::GameData::OnMusicChanged.Add(this, &SoundManager::CheckMusic);
    // A player who switched music off must not hear it again at the next launch.
    CheckMusic();
}

void SoundManager::PlayOneShot(const Engine::AudioClipRef& clip, bool ignorePause,
                               bool unloadAudio) {
    SoundPool* player = GetSoundPool();
    if (!player) return;
    // Marks the player as taken, so GetSoundPool passes over it until ReleaseAudio deactivates it.
    player->GetObject().SetActive(true);
    player->PlayOneShot(clip, ignorePause, unloadAudio);
}

SoundPool* SoundManager::GetSoundPool() {
    for (const auto& ref : soundPools)
        if (SoundPool* player = ref.Get(); player && !player->GetObject().ActiveSelf())
            return player;
    if (!shouldExpand) return nullptr;
    // The new player joins the pool for good. With an amount of 2, a third overlapping effect
    // makes a third player, which later effects reuse.
    return MakePlayer();
}

void SoundManager::InitPool() {
    soundPools = {};
    // Stops at the first failure, as every further copy of the same template would fail alike and
    // log the same error again.
    for (int i = 0; i < amount; ++i)
        if (!MakePlayer()) break;
}

SoundPool* SoundManager::MakePlayer() {
    if (!soundItem) {
        Engine::Log::Error("SoundManager: no template player; effects are not played");
        return nullptr;
    }
    Engine::Object& copy = GetWorld().Instantiate(soundItem, &GetObject());
    SoundPool* player = copy.GetInChildren<SoundPool>(true);
    // A copy starts out inactive, which is what makes it count as free.
    copy.SetActive(false);
    if (!player) {
        Engine::Log::Error("SoundManager: the template player has no SoundPool");
        // Without this the unusable copy would stay behind as a child of the manager.
        GetWorld().Destroy(copy);
        return nullptr;
    }
    soundPools.emplace_back(player);
    return player;
}

void SoundManager::CheckMusic() {
    if (Engine::AudioSource* source = music.Get()) source->SetEnabled(Data::GameData::Music());
}

}  // namespace SoundManager
