#pragma once

#include <cstdint>

#include "platform/audio.h"

namespace SoundManager {

// The one way game code plays an effect: by name, dropped while sound effects are off.
class Sound {
public:
    enum class SoundData : int32_t { Button = 0, DoneLayer = 1, Complete = 2, Coin = 3 };

    Sound() = delete;

    // `ignorePause`: keeps playing while the listener is paused; `unloadAudio`: drops the
    // clip's samples once it has finished.
    static void PlaySound(SoundData soundData, bool ignorePause, bool unloadAudio);
    // The clip of the manager's first source for `soundData`, or none.
    static Engine::AudioClipRef GetAudioClip(SoundData soundData);
};

}  // namespace SoundManager
