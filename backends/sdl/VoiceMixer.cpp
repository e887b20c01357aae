/*
 * Keeps a table of voices and sums the playing ones into stereo. A voice number is an index into
 * the table, handed out by Open and free for reuse after Close. The control methods change a
 * voice's state through Find, and Mix reads that state and moves each play position on.
 */
#include "backends/sdl/VoiceMixer.h"

#include <algorithm>

namespace Backend {

// Gives null for a number out of range or a closed voice, which the callers treat as nothing to
// do.
VoiceMixer::Voice* VoiceMixer::Find(int voice) {
    if (voice < 0 || static_cast<size_t>(voice) >= voices_.size()) return nullptr;
    Voice& v = voices_[static_cast<size_t>(voice)];
    return v.open ? &v : nullptr;
}

const VoiceMixer::Voice* VoiceMixer::Find(int voice) const {
    return const_cast<VoiceMixer*>(this)->Find(voice);
}

int VoiceMixer::Open() {
    auto it = std::find_if(voices_.begin(), voices_.end(), [](const Voice& v) { return !v.open; });
    if (it == voices_.end()) {
        voices_.resize(std::max<size_t>(1, voices_.size() * 2));
        // Added voices start closed, so this search must succeed: a full table of 16 grows to 32
        // and gives voice 16.
        it = std::find_if(voices_.begin(), voices_.end(), [](const Voice& v) { return !v.open; });
    }
    *it = Voice{};
    it->open = true;
    return static_cast<int>(it - voices_.begin());
}

void VoiceMixer::Close(int voice) {
    if (Voice* v = Find(voice)) *v = Voice{};
}

void VoiceMixer::Play(int voice, Samples samples, float volume, bool loop) {
    Voice* v = Find(voice);
    if (!v) return;
    v->samples = std::move(samples);
    v->at = 0;
    v->loop = loop;
    v->paused = false;
    v->volume = std::clamp(volume, 0.0f, 1.0f);
}

void VoiceMixer::Stop(int voice) {
    if (Voice* v = Find(voice)) {
        // Drops the clip but leaves the voice open with its volume.
        v->samples.reset();
        v->at = 0;
        v->paused = false;
    }
}

void VoiceMixer::SetVolume(int voice, float volume) {
    if (Voice* v = Find(voice)) v->volume = std::clamp(volume, 0.0f, 1.0f);
}

void VoiceMixer::SetPaused(int voice, bool paused) {
    if (Voice* v = Find(voice)) v->paused = paused;
}

bool VoiceMixer::IsPlaying(int voice) const {
    const Voice* v = Find(voice);
    // A looping voice wraps before reaching the end, so it counts as playing until stopped, closed
    // or given another clip.
    return v && v->samples && v->at < v->samples->size();
}

void VoiceMixer::Mix(float* out, size_t frames) {
    std::fill(out, out + frames * 2, 0.0f);
    for (Voice& v : voices_) {
        if (!v.open || v.paused || !v.samples) continue;
        const std::vector<float>& s = *v.samples;
        if (s.empty()) continue;
        for (size_t i = 0; i < frames && v.at < s.size(); ++i) {
            const float x = s[v.at] * v.volume;
            out[i * 2] += x;
            out[i * 2 + 1] += x;
            // Wraps inside the loop, so a short clip can repeat within one buffer: 3 samples from
            // position 2 over 4 frames play 2, 0, 1, 2. Without looping, the position rests at the
            // end and the voice adds nothing more.
            if (++v.at == s.size() && v.loop) v.at = 0;
        }
    }
    // Clamped after all voices are summed, since 0.8 and 0.7 together reach 1.5.
    for (size_t i = 0; i < frames * 2; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

}  // namespace Backend
