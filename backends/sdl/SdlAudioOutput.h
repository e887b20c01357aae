#pragma once

#include <memory>
#include <vector>

#include "platform/audio.h"

namespace Backend {

// SDL_mixer voices: one mixer channel per voice, 44.1 kHz 16-bit stereo.
class SdlAudioOutput : public Engine::AudioOutput {
public:
    // The device, or nullptr after one warning line when there is none (no device, or the
    // dummy and disk drivers that only pretend to play).
    static std::unique_ptr<SdlAudioOutput> Open();
    ~SdlAudioOutput() override;

    int OpenVoice() override;
    void CloseVoice(int voice) override;
    void Play(int voice, Engine::AudioClip& clip, float volume, bool loop) override;
    void Stop(int voice) override;
    void SetVolume(int voice, float volume) override;
    void SetPaused(int voice, bool paused) override;
    bool IsPlaying(int voice) const override;

private:
    SdlAudioOutput() = default;

    std::vector<bool> used_;
};

}  // namespace Backend
