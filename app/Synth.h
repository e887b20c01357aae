#pragma once

// The game's sounds, made from scratch: pure functions from a sample rate to mono samples in
// -1..1. Each has a fixed length in seconds so a clip knows its length before it is made.
#include <cstddef>
#include <vector>

namespace App::Synth {

// Loops: the end runs seamlessly into the start.
constexpr float kDrawingLoopSeconds = 2.0f;
constexpr float kMusicLoopSeconds = 16.0f;
// Effects.
constexpr float kLayerDoneSeconds = 1.2f;
constexpr float kFanfareSeconds = 2.0f;
constexpr float kClickSeconds = 0.06f;
constexpr float kCoinSeconds = 0.12f;

size_t FrameCount(float seconds, int sampleRate);

// A soft pencil scribble: band-passed noise in short strokes with a little rhythm.
std::vector<float> DrawingLoop(int sampleRate);
// Two bell tones, the second a fifth above.
std::vector<float> LayerDoneChime(int sampleRate);
// Four rising notes of a major chord, the last one held.
std::vector<float> CompletionFanfare(int sampleRate);
// A short soft tick.
std::vector<float> ButtonClick(int sampleRate);
// A bright metallic tick, a coin landing on a pile.
std::vector<float> CoinTick(int sampleRate);
// A calm loop: four pad chords under a pentatonic melody with soft envelopes.
std::vector<float> MusicLoop(int sampleRate);

}  // namespace App::Synth
