#pragma once

// Sound as the game sees it: clips of PCM samples and audio-source components that play them
// on voices. The backend installs an AudioOutput into the world's AudioSystem; without one
// the world is silent, yet clip lengths are known and IsPlaying follows the clock.
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/World.h"

namespace Engine {

// Mono samples in -1..1 at a sample rate. The samples may be made on demand by a loader, so a
// clip knows its length before (and after) its sample data is in memory.
class AudioClip {
public:
    using Loader = std::function<std::vector<float>()>;

    AudioClip(std::string name, int sampleRate, std::vector<float> samples);
    // `loader` must return `frameCount` samples; it runs when the data is first needed.
    AudioClip(std::string name, int sampleRate, size_t frameCount, Loader loader);

    const std::string& Name() const { return name_; }
    int SampleRate() const { return sampleRate_; }
    size_t FrameCount() const { return frameCount_; }
    // Seconds.
    float Length() const;

    bool IsLoaded() const { return loaded_; }
    // Loads the samples when needed (a clip without a loader cannot be loaded again).
    const std::vector<float>& Samples();
    void LoadAudioData();
    // Drops the sample data and the output's copy; a clip with a loader reloads on next play.
    void UnloadAudioData();

    // The audio output's prepared copy of the samples (its device format), made on first play.
    std::shared_ptr<void>& OutputData() { return outputData_; }

private:
    std::string name_;
    int sampleRate_;
    size_t frameCount_;
    Loader loader_;
    std::vector<float> samples_;
    bool loaded_ = false;
    std::shared_ptr<void> outputData_;
};

using AudioClipRef = std::shared_ptr<AudioClip>;

// Voices of a sound device. Implemented by the backend; every call is on the main thread.
class AudioOutput {
public:
    virtual ~AudioOutput() = default;
    // A voice of its own for one source; -1 when the device has none left.
    virtual int OpenVoice() = 0;
    virtual void CloseVoice(int voice) = 0;
    // Starts `clip` from its beginning, replacing what the voice played.
    virtual void Play(int voice, AudioClip& clip, float volume, bool loop) = 0;
    virtual void Stop(int voice) = 0;
    virtual void SetVolume(int voice, float volume) = 0;
    virtual void SetPaused(int voice, bool paused) = 0;
    // True while the voice plays or is paused mid-clip.
    virtual bool IsPlaying(int voice) const = 0;
};

// The world's sound service: owns the output and the voices of the audio sources.
class AudioSystem : public System {
public:
    using VoiceId = int;

    explicit AudioSystem(World& world);
    ~AudioSystem() override;

    // Replaces the output (nullptr: silent). Looping voices carry on on the new output.
    void SetOutput(std::unique_ptr<AudioOutput> output);
    bool IsSilent() const { return output_ == nullptr; }

    // Pauses every voice whose source does not ignore a paused listener.
    void SetListenerPaused(bool paused);
    bool ListenerPaused() const { return listenerPaused_; }

    // Voices, for AudioSource.
    VoiceId OpenVoice();
    void CloseVoice(VoiceId voice);
    void Play(VoiceId voice, const AudioClipRef& clip, float volume, bool loop, bool ignorePause);
    void Stop(VoiceId voice);
    void SetVolume(VoiceId voice, float volume);
    bool IsPlaying(VoiceId voice) const;

private:
    struct Voice;
    double Now() const;
    void ApplyPause(Voice& v);

    World& world_;
    std::unique_ptr<AudioOutput> output_;
    std::vector<Voice> voices_;
    bool listenerPaused_ = false;
};

// Plays clips on one reusable voice. Disabling the component stops it; enabling it again
// plays `clip` when `playOnEnable` is set (a music source).
class AudioSource : public Component {
public:
    AudioClipRef clip;
    float volume = 1.0f;
    bool loop = false;
    bool playOnEnable = false;
    bool ignoreListenerPause = false;

    // Plays `clip` from the start. Does nothing while disabled or without a clip.
    void Play();
    // Plays `oneShot` once on this source's voice; `clip` stays as it is.
    void PlayOneShot(const AudioClipRef& oneShot, float volumeScale = 1.0f);
    void Stop();
    bool IsPlaying() const;
    // Applies a changed `volume` to the playing voice.
    void ApplyVolume();

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    AudioSystem* System() const;
    AudioSystem::VoiceId Voice();
    void ReleaseVoice();

    AudioSystem::VoiceId voice_ = -1;
    float playingVolume_ = 1.0f;  // volume scale of the one-shot or 1
};

}  // namespace Engine
