/*
 * Plays clips for one component through a single voice of the AudioSystem. The voice is opened on
 * the first play and kept until OnDestroy, so disabling stops the sound but keeps the voice. Play
 * and PlayOneShot share it, so each replaces whatever was sounding.
 */
#include "platform/audio.h"

namespace Engine {

AudioSystem* AudioSource::System() const {
    return &GetWorld().GetSystem<AudioSystem>();
}

AudioSystem::VoiceId AudioSource::Voice() {
    if (voice_ < 0) voice_ = System()->OpenVoice();
    return voice_;
}

void AudioSource::ReleaseVoice() {
    if (voice_ < 0) return;
    System()->CloseVoice(voice_);
    voice_ = -1;
}

void AudioSource::Play() {
    if (!clip || !IsActiveAndEnabled()) return;
    playingVolume_ = 1.0f;
    System()->Play(Voice(), clip, volume, loop, ignoreListenerPause);
}

void AudioSource::PlayOneShot(const AudioClipRef& oneShot, float volumeScale) {
    if (!oneShot || !IsActiveAndEnabled()) return;
    playingVolume_ = volumeScale;
    System()->Play(Voice(), oneShot, volume * volumeScale, false, ignoreListenerPause);
}

void AudioSource::Stop() {
    if (voice_ >= 0) System()->Stop(voice_);
}

bool AudioSource::IsPlaying() const {
    return voice_ >= 0 && System()->IsPlaying(voice_);
}

void AudioSource::ApplyVolume() {
    // The scale of the last one-shot still counts: volume 0.5 with scale 0.4 gives 0.2.
    if (voice_ >= 0) System()->SetVolume(voice_, volume * playingVolume_);
}

void AudioSource::OnEnable() {
    if (playOnEnable) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::OnDestroy() {
    ReleaseVoice();
}

}  // namespace Engine
