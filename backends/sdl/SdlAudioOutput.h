#pragma once

#include <cstdint>
#include <memory>

#include "backends/sdl/VoiceMixer.h"
#include "platform/audio.h"

namespace Backend {

// The game's voices mixed on SDL's own audio device, 44.1 kHz float stereo (SDL converts
// for the card). The game makes its sounds itself, so no decoder library is needed.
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
    static void Fill(void* self, uint8_t* stream, int bytes);

    uint32_t device_ = 0;
    VoiceMixer mixer_;
};

}  // namespace Backend
