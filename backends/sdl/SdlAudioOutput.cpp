#include "backends/sdl/SdlAudioOutput.h"

#include <SDL.h>
#include <SDL_mixer.h>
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

// A clip in the device's format; the chunk points into `samples`.
struct DeviceClip {
    std::vector<int16_t> samples;
    Mix_Chunk* chunk = nullptr;
    ~DeviceClip() {
        // Halts any channel still playing it before the memory goes.
        if (chunk) Mix_FreeChunk(chunk);
    }
};

std::shared_ptr<DeviceClip> Prepare(Engine::AudioClip& clip) {
    const std::vector<float>& mono = clip.Samples();
    auto device = std::make_shared<DeviceClip>();
    // Linear resampling to the device rate; the game's clips are made at it already.
    const double step = static_cast<double>(clip.SampleRate()) / kRate;
    const size_t frames =
        mono.empty() ? 0 : static_cast<size_t>(std::floor((mono.size() - 1) / step)) + 1;
    device->samples.resize(std::max<size_t>(frames, 1) * kChannels, 0);
    for (size_t i = 0; i < frames; ++i) {
        const double at = i * step;
        const size_t j = static_cast<size_t>(at);
        const double frac = at - j;
        const double next = j + 1 < mono.size() ? mono[j + 1] : mono[j];
        const double v = std::clamp(mono[j] + (next - mono[j]) * frac, -1.0, 1.0);
        const auto s = static_cast<int16_t>(std::lround(v * 32767.0));
        device->samples[i * 2] = s;
        device->samples[i * 2 + 1] = s;
    }
    device->chunk =
        Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(device->samples.data()),
                          static_cast<Uint32>(device->samples.size() * sizeof(int16_t)));
    return device;
}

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

int ToMixVolume(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

}  // namespace

std::unique_ptr<SdlAudioOutput> SdlAudioOutput::Open() {
    const char* driver = SDL_getenv("SDL_AUDIODRIVER");
    const std::string name = driver ? driver : "";
    if (name == "dummy" || name == "disk") {
        Engine::Log::Warning("audio: driver " + name + " has no sound device; running silent");
        return nullptr;
    }
    std::string failure;
    {
        QuietStderr quiet;
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            failure = SDL_GetError();
        } else if (Mix_OpenAudioDevice(kRate, AUDIO_S16SYS, kChannels, 1024, nullptr, 0) != 0) {
            // No format changes allowed: SDL converts for the device, so clips convert once.
            failure = Mix_GetError();
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
        }
    }
    if (!failure.empty()) {
        Engine::Log::Warning("audio: no sound device (" + failure + "); running silent");
        return nullptr;
    }
    Mix_AllocateChannels(16);
    std::unique_ptr<SdlAudioOutput> output(new SdlAudioOutput());
    output->used_.assign(16, false);
    return output;
}

SdlAudioOutput::~SdlAudioOutput() {
    Mix_HaltChannel(-1);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

int SdlAudioOutput::OpenVoice() {
    auto it = std::find(used_.begin(), used_.end(), false);
    if (it == used_.end()) {
        used_.resize(used_.size() * 2, false);
        Mix_AllocateChannels(static_cast<int>(used_.size()));
        it = std::find(used_.begin(), used_.end(), false);
    }
    *it = true;
    const int voice = static_cast<int>(it - used_.begin());
    Mix_Volume(voice, MIX_MAX_VOLUME);
    return voice;
}

void SdlAudioOutput::CloseVoice(int voice) {
    if (voice < 0 || static_cast<size_t>(voice) >= used_.size()) return;
    Mix_HaltChannel(voice);
    used_[voice] = false;
}

void SdlAudioOutput::Play(int voice, Engine::AudioClip& clip, float volume, bool loop) {
    if (voice < 0 || static_cast<size_t>(voice) >= used_.size()) return;
    auto device = std::static_pointer_cast<DeviceClip>(clip.OutputData());
    if (!device) {
        device = Prepare(clip);
        clip.OutputData() = device;
    }
    if (!device->chunk) return;
    Mix_Volume(voice, ToMixVolume(volume));
    if (Mix_PlayChannel(voice, device->chunk, loop ? -1 : 0) < 0)
        Engine::Log::Warning(Engine::Str("audio: cannot play ", clip.Name(), ": ", Mix_GetError()));
}

void SdlAudioOutput::Stop(int voice) {
    if (voice >= 0 && static_cast<size_t>(voice) < used_.size()) Mix_HaltChannel(voice);
}

void SdlAudioOutput::SetVolume(int voice, float volume) {
    if (voice >= 0 && static_cast<size_t>(voice) < used_.size())
        Mix_Volume(voice, ToMixVolume(volume));
}

void SdlAudioOutput::SetPaused(int voice, bool paused) {
    if (voice < 0 || static_cast<size_t>(voice) >= used_.size()) return;
    if (paused)
        Mix_Pause(voice);
    else
        Mix_Resume(voice);
}

bool SdlAudioOutput::IsPlaying(int voice) const {
    return voice >= 0 && static_cast<size_t>(voice) < used_.size() && Mix_Playing(voice) != 0;
}

}  // namespace Backend
