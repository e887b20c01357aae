/*
 * Holds a clip's sample data, either given up front or produced by a loader on first use. Length
 * is worked out from the frame count alone, so it never triggers a load. Samples loads on demand,
 * and after an unload the next call runs the loader again.
 */
#include "platform/audio.h"

namespace Engine {

AudioClip::AudioClip(std::string name, int sampleRate, std::vector<float> samples)
    : name_(std::move(name)),
      sampleRate_(sampleRate),
      frameCount_(samples.size()),
      samples_(std::move(samples)),
      loaded_(true) {}

AudioClip::AudioClip(std::string name, int sampleRate, size_t frameCount, Loader loader)
    : name_(std::move(name)),
      sampleRate_(sampleRate),
      frameCount_(frameCount),
      loader_(std::move(loader)) {}

float AudioClip::Length() const {
    if (sampleRate_ <= 0) return 0.0f;
    return static_cast<float>(static_cast<double>(frameCount_) / sampleRate_);
}

const std::vector<float>& AudioClip::Samples() {
    LoadAudioData();
    return samples_;
}

void AudioClip::LoadAudioData() {
    if (loaded_ || !loader_) return;
    samples_ = loader_();
    // The length is a promise made before loading; hold the data to it.
    samples_.resize(frameCount_, 0.0f);
    loaded_ = true;
}

void AudioClip::UnloadAudioData() {
    outputData_.reset();
    // A clip without a loader keeps its samples, since nothing could bring them back.
    if (!loader_) return;
    samples_.clear();
    samples_.shrink_to_fit();
    loaded_ = false;
}

}  // namespace Engine
