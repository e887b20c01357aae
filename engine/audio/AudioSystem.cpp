/*
 * Plays clips on numbered voices and times them by the world's unscaled time, so play state can be
 * answered with no output set. A VoiceId is an index into voices_, and an open voice may also hold
 * a device voice of the current output. Play, Stop and SetVolume update the record and, where
 * there is one, the device voice; the listener pause reaches both through ApplyPause.
 */
#include "platform/audio.h"

namespace Engine {

// A voice keeps its own clock so that IsPlaying is the same with or without a device.
struct AudioSystem::Voice {
    bool open = false;
    int device = -1;  // the output's voice, -1 when silent
    AudioClipRef clip;
    double start = 0.0;
    double pausedAt = 0.0;
    bool loop = false;
    bool paused = false;
    bool ignorePause = false;
    float volume = 1.0f;
};

AudioSystem::AudioSystem(World& world) : world_(world) {}

AudioSystem::~AudioSystem() {
    if (!output_) return;
    for (Voice& v : voices_)
        if (v.open && v.device >= 0) output_->CloseVoice(v.device);
}

double AudioSystem::Now() const {
    return world_.GetTime().unscaledTime;
}

void AudioSystem::SetOutput(std::unique_ptr<AudioOutput> output) {
    // Device numbers mean something only to the output that gave them, so they are closed and
    // reset to -1 before it is replaced.
    if (output_)
        for (Voice& v : voices_)
            if (v.open && v.device >= 0) output_->CloseVoice(v.device), v.device = -1;
    output_ = std::move(output);
    if (!output_) return;
    for (Voice& v : voices_) {
        if (!v.open) continue;
        v.device = output_->OpenVoice();
        // Music carries on; a one-shot that was half done is not worth restarting.
        if (v.device >= 0 && v.clip && v.loop) {
            output_->Play(v.device, *v.clip, v.volume, true);
            ApplyPause(v);
        }
    }
}

void AudioSystem::SetListenerPaused(bool paused) {
    if (listenerPaused_ == paused) return;
    listenerPaused_ = paused;
    for (Voice& v : voices_)
        if (v.open && v.clip) ApplyPause(v);
}

// Brings one voice in line with the listener pause and does nothing if it already is. Example:
// started at 2 s, paused at 5 and resumed at 8, the voice gets start 5, so at 8 it has still
// played 3 s.
void AudioSystem::ApplyPause(Voice& v) {
    const bool paused = listenerPaused_ && !v.ignorePause;
    if (paused == v.paused) return;
    v.paused = paused;
    // The clock stands still while paused: shift the start by the paused span.
    if (paused)
        v.pausedAt = Now();
    else
        v.start += Now() - v.pausedAt;
    if (output_ && v.device >= 0) output_->SetPaused(v.device, paused);
}

AudioSystem::VoiceId AudioSystem::OpenVoice() {
    // The first closed slot is reused before the vector grows, so an id given up by CloseVoice can
    // come back for another owner.
    size_t index = 0;
    while (index < voices_.size() && voices_[index].open) ++index;
    if (index == voices_.size()) voices_.emplace_back();
    Voice& v = voices_[index];
    v = Voice{};
    v.open = true;
    if (output_) v.device = output_->OpenVoice();
    return static_cast<VoiceId>(index);
}

void AudioSystem::CloseVoice(VoiceId voice) {
    if (voice < 0 || static_cast<size_t>(voice) >= voices_.size()) return;
    Voice& v = voices_[voice];
    if (!v.open) return;
    if (output_ && v.device >= 0) {
        output_->Stop(v.device);
        output_->CloseVoice(v.device);
    }
    v = Voice{};
}

void AudioSystem::Play(VoiceId voice, const AudioClipRef& clip, float volume, bool loop,
                       bool ignorePause) {
    if (voice < 0 || static_cast<size_t>(voice) >= voices_.size() || !clip) return;
    Voice& v = voices_[voice];
    if (!v.open) return;
    v.clip = clip;
    v.loop = loop;
    v.volume = volume;
    v.ignorePause = ignorePause;
    v.start = Now();
    // Cleared so that ApplyPause below sees a change if the listener is paused, and takes pausedAt
    // from this new start.
    v.paused = false;
    if (output_ && v.device >= 0) output_->Play(v.device, *clip, volume, loop);
    ApplyPause(v);
}

void AudioSystem::Stop(VoiceId voice) {
    if (voice < 0 || static_cast<size_t>(voice) >= voices_.size()) return;
    Voice& v = voices_[voice];
    if (!v.open) return;
    if (output_ && v.device >= 0) output_->Stop(v.device);
    // Without a clip the voice counts as not playing, yet it stays open for the next Play.
    v.clip.reset();
    v.paused = false;
}

void AudioSystem::SetVolume(VoiceId voice, float volume) {
    if (voice < 0 || static_cast<size_t>(voice) >= voices_.size()) return;
    Voice& v = voices_[voice];
    v.volume = volume;
    if (output_ && v.device >= 0) output_->SetVolume(v.device, volume);
}

bool AudioSystem::IsPlaying(VoiceId voice) const {
    if (voice < 0 || static_cast<size_t>(voice) >= voices_.size()) return false;
    const Voice& v = voices_[voice];
    if (!v.open || !v.clip) return false;
    // The device's answer wins where there is one. Otherwise the clock decides: a 2 s clip started
    // at 10 plays until 12.
    if (output_ && v.device >= 0) return output_->IsPlaying(v.device);
    if (v.loop) return true;
    // A paused clip is measured at the moment it was paused, so it can't run out meanwhile.
    const double now = v.paused ? v.pausedAt : Now();
    return now - v.start < v.clip->Length();
}

}  // namespace Engine
