#pragma once

#include "platform/audio.h"

namespace App {

// The clips the game plays. Samples are made on first play, so a silent run never makes them.
struct GameSounds {
    Engine::AudioClipRef drawing;    // "drawing", loops while the pen runs
    Engine::AudioClipRef layerDone;  // "done_layer"
    Engine::AudioClipRef complete;   // "complete"
    Engine::AudioClipRef button;     // "button"
    Engine::AudioClipRef coin;       // "coin", one landed coin
    Engine::AudioClipRef music;      // "music", loops
};

GameSounds MakeGameSounds(int sampleRate = 44100);

}  // namespace App
