#pragma once

#include "platform/audio.h"

namespace Engine {

// The clips the game plays. Samples are made on first play, so a silent run never makes them.
struct GameSounds {
    AudioClipRef drawing;    // "drawing", loops while the pen runs
    AudioClipRef layerDone;  // "done_layer"
    AudioClipRef complete;   // "complete"
    AudioClipRef button;     // "button"
    AudioClipRef music;      // "music", loops
};

GameSounds MakeGameSounds(int sampleRate = 44100);

}  // namespace Engine
