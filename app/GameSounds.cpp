/*
 * Pairs each sound the game plays with its synth function, duration and sample rate. A clip is
 * told its frame count at once, but its samples come from a callback that runs the synth function
 * later.
 */
#include "app/GameSounds.h"

#include <algorithm>

#include "app/Synth.h"

namespace App {

namespace {
Engine::AudioClipRef MakeClip(const char* name, int rate, float seconds,
                              std::vector<float> (*make)(int)) {
    // One rate feeds the clip, the frame count and the samples; a mismatch would change pitch or
    // length.
    return std::make_shared<Engine::AudioClip>(name, rate, Synth::FrameCount(seconds, rate),
                                               [make, rate] { return make(rate); });
}
}  // namespace

// At 44100 the music is made at 22050; the 8000 floor applies once sampleRate drops below 16000.
GameSounds MakeGameSounds(int sampleRate) {
    GameSounds s;
    s.drawing = MakeClip("drawing", sampleRate, Synth::kDrawingLoopSeconds, Synth::DrawingLoop);
    s.layerDone =
        MakeClip("done_layer", sampleRate, Synth::kLayerDoneSeconds, Synth::LayerDoneChime);
    s.complete = MakeClip("complete", sampleRate, Synth::kFanfareSeconds, Synth::CompletionFanfare);
    s.button = MakeClip("button", sampleRate, Synth::kClickSeconds, Synth::ButtonClick);
    s.coin = MakeClip("coin", sampleRate, Synth::kCoinSeconds, Synth::CoinTick);
    // Soft tones under 3 kHz: half the rate sounds the same and is made in half the time.
    s.music = MakeClip("music", std::max(8000, sampleRate / 2), Synth::kMusicLoopSeconds,
                       Synth::MusicLoop);
    return s;
}

}  // namespace App
