#pragma once

#include <vector>

#include "frame/core/DontDestroy.h"
#include "frame/sound/Sound.h"
#include "frame/sound/SoundPool.h"
#include "platform/audio.h"
#include "platform/engine/Ref.h"
#include "platform/engine/World.h"

namespace SoundManager {

// The persistent owner of the effect players and the music source. Place it, with its clips
// and template player, in the first scene that plays sound: one made on demand has none.
class SoundManager : public Core::DontDestroy<SoundManager> {
public:
    struct SoundSource {
        Sound::SoundData sound = Sound::SoundData::Button;
        Engine::AudioClipRef audioClip;
    };

    Engine::Template soundItem;  // a player: an AudioSource and a SoundPool
    int amount = 0;
    bool shouldExpand = false;
    std::vector<SoundSource> soundSources;   // the first entry of an effect wins
    Engine::Ref<Engine::AudioSource> music;  // a child of the manager, or none
    std::vector<Engine::Ref<SoundPool>> soundPools;

    // Applies the stored music setting before the music source can start itself; a duplicate
    // silences its own music source, as it removes itself.
    void Awake() override;
    // Builds the pool, applies the stored music setting and follows its later writes.
    void Start() override;

    // Plays `clip` once on a free player; dropped when none is free.
    void PlayOneShot(const Engine::AudioClipRef& clip, bool ignorePause, bool unloadAudio);
    // The first free player; with shouldExpand a new one when all are busy; else none.
    SoundPool* GetSoundPool();
    void InitPool();
    // Music on or off as the saved setting says.
    void CheckMusic();

private:
    SoundPool* MakePlayer();
};

}  // namespace SoundManager
