#pragma once

#include <cstddef>
#include <memory>
#include <vector>

namespace Backend {

// Mixes the game's voices into interleaved stereo float frames at the device's rate. Not
// locked: the caller holds the device lock around every call while the device runs.
class VoiceMixer {
public:
    // A clip resampled to the device rate, mono, -1..1.
    using Samples = std::shared_ptr<const std::vector<float>>;

    explicit VoiceMixer(size_t voices = 16) : voices_(voices) {}

    // A free voice, growing the table when all are taken.
    int Open();
    void Close(int voice);
    void Play(int voice, Samples samples, float volume, bool loop);
    void Stop(int voice);
    void SetVolume(int voice, float volume);
    void SetPaused(int voice, bool paused);
    // While the voice plays or is paused mid-clip.
    bool IsPlaying(int voice) const;

    // Adds every playing voice into `out` (frames x 2, overwritten), clamped to -1..1.
    // Clips are never freed here, so the device thread does not free memory.
    void Mix(float* out, size_t frames);

private:
    struct Voice {
        bool open = false;
        bool paused = false;
        bool loop = false;
        float volume = 1.0f;
        size_t at = 0;
        Samples samples;
    };
    Voice* Find(int voice);
    const Voice* Find(int voice) const;

    std::vector<Voice> voices_;
};

}  // namespace Backend
