#pragma once

#include "platform/audio.h"
#include "platform/engine/Ref.h"
#include "platform/engine/World.h"

namespace SoundManager {

// One reusable effect player: busy while its object is active, free while it is inactive.
class SoundPool : public Engine::Component {
public:
    Engine::Ref<Engine::AudioSource> audioSource;
    Engine::AudioClipRef clip;
    bool unloadAudio = false;

    // Finds the audio source on the player's own object.
    void Awake() override;

    // Plays `clip` once and frees the player after the clip's length.
    void PlayOneShot(const Engine::AudioClipRef& oneShot, bool ignorePause, bool unload);
    void ReleaseAudio();
};

}  // namespace SoundManager
