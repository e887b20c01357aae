/*
 * Plays one clip, then hands itself back by deactivating its own object after a timed delay.
 */
#include "frame/sound/SoundPool.h"

namespace SoundManager {

void SoundPool::Awake() {
    if (!audioSource) audioSource = GetObject().Get<Engine::AudioSource>();
}

void SoundPool::PlayOneShot(const Engine::AudioClipRef& oneShot, bool ignorePause, bool unload) {
    clip = oneShot;
    unloadAudio = unload;
    if (Engine::AudioSource* source = audioSource.Get()) {
        source->ignoreListenerPause = ignorePause;
        source->PlayOneShot(oneShot);
    }
    // Without a clip the delay is 0, so the player is still released instead of staying busy.
    Invoke("ReleaseAudio", oneShot ? oneShot->Length() : 0.0f, [this] { ReleaseAudio(); });
}

void SoundPool::ReleaseAudio() {
    // The samples can be unloaded only while the clip is still held, so this comes before the
    // reset.
    if (unloadAudio && clip) clip->UnloadAudioData();
    clip = nullptr;
    GetObject().SetActive(false);
}

}  // namespace SoundManager
