#include "backends/sdl/SdlAudioOutput.h"

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/engine/Log.h"

namespace Backend {

namespace {

constexpr int kRate = 44100;
constexpr int kChannels = 2;

// A clip resampled to the device rate, kept beside the clip for its next plays.
VoiceMixer::Samples Prepare(Engine::AudioClip& clip) {
    const std::vector<float>& mono = clip.Samples();
    // Linear resampling; the game's clips are made at the device rate already.
    const double step = static_cast<double>(clip.SampleRate()) / kRate;
    const size_t frames =
        mono.empty() ? 0 : static_cast<size_t>(std::floor((mono.size() - 1) / step)) + 1;
    auto samples = std::make_shared<std::vector<float>>(frames);
    for (size_t i = 0; i < frames; ++i) {
        const double at = i * step;
        const size_t j = static_cast<size_t>(at);
        const double frac = at - j;
        const double next = j + 1 < mono.size() ? mono[j + 1] : mono[j];
        (*samples)[i] =
            static_cast<float>(std::clamp(mono[j] + (next - mono[j]) * frac, -1.0, 1.0));
    }
    return samples;
}

// Holds the device's callback off while the mixer changes.
class Locked {
public:
    explicit Locked(SDL_AudioDeviceID device) : device_(device) { SDL_LockAudioDevice(device_); }
    ~Locked() { SDL_UnlockAudioDevice(device_); }
    Locked(const Locked&) = delete;
    Locked& operator=(const Locked&) = delete;

private:
    SDL_AudioDeviceID device_;
};

// ALSA prints its own lines on stderr while SDL probes for a card that is not there; the
// outcome is reported once, as a warning, so its chatter is held back during the probe.
// Start-up runs on one thread, so no other line is lost meanwhile.
class QuietStderr {
public:
    QuietStderr() {
        std::fflush(stderr);
        saved_ = dup(STDERR_FILENO);
        const int null = open("/dev/null", O_WRONLY);
        if (saved_ >= 0 && null >= 0) dup2(null, STDERR_FILENO);
        if (null >= 0) close(null);
    }
    ~QuietStderr() {
        if (saved_ < 0) return;
        std::fflush(stderr);
        dup2(saved_, STDERR_FILENO);
        close(saved_);
    }
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

private:
    int saved_ = -1;
};

}  // namespace

std::unique_ptr<SdlAudioOutput> SdlAudioOutput::Open() {
    const char* driver = SDL_getenv("SDL_AUDIODRIVER");
    const std::string name = driver ? driver : "";
    if (name == "dummy" || name == "disk") {
        Engine::Log::Warning("audio: driver " + name + " has no sound device; running silent");
        return nullptr;
    }
    std::unique_ptr<SdlAudioOutput> output(new SdlAudioOutput());
    std::string failure;
    {
        QuietStderr quiet;
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            failure = SDL_GetError();
        } else {
            SDL_AudioSpec want{};
            want.freq = kRate;
            want.format = AUDIO_F32SYS;
            want.channels = kChannels;
            want.samples = 1024;
            want.callback = &SdlAudioOutput::Fill;
            want.userdata = output.get();
            // No format changes allowed: SDL converts for the device.
            output->device_ = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
            if (output->device_ == 0) {
                failure = SDL_GetError();
                SDL_QuitSubSystem(SDL_INIT_AUDIO);
            }
        }
    }
    if (!failure.empty()) {
        Engine::Log::Warning("audio: no sound device (" + failure + "); running silent");
        return nullptr;
    }
    SDL_PauseAudioDevice(output->device_, 0);
    return output;
}

SdlAudioOutput::~SdlAudioOutput() {
    if (device_ == 0) return;
    SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioOutput::Fill(void* self, uint8_t* stream, int bytes) {
    auto* output = static_cast<SdlAudioOutput*>(self);
    const size_t frames = static_cast<size_t>(bytes) / (sizeof(float) * kChannels);
    output->mixer_.Mix(reinterpret_cast<float*>(stream), frames);
}

int SdlAudioOutput::OpenVoice() {
    Locked lock(device_);
    return mixer_.Open();
}

void SdlAudioOutput::CloseVoice(int voice) {
    Locked lock(device_);
    mixer_.Close(voice);
}

void SdlAudioOutput::Play(int voice, Engine::AudioClip& clip, float volume, bool loop) {
    auto samples = std::static_pointer_cast<const std::vector<float>>(clip.OutputData());
    if (!samples) {
        samples = Prepare(clip);
        clip.OutputData() = std::const_pointer_cast<std::vector<float>>(samples);
    }
    Locked lock(device_);
    mixer_.Play(voice, std::move(samples), volume, loop);
}

void SdlAudioOutput::Stop(int voice) {
    Locked lock(device_);
    mixer_.Stop(voice);
}

void SdlAudioOutput::SetVolume(int voice, float volume) {
    Locked lock(device_);
    mixer_.SetVolume(voice, volume);
}

void SdlAudioOutput::SetPaused(int voice, bool paused) {
    Locked lock(device_);
    mixer_.SetPaused(voice, paused);
}

bool SdlAudioOutput::IsPlaying(int voice) const {
    Locked lock(device_);
    return mixer_.IsPlaying(voice);
}

}  // namespace Backend
