#pragma once

#include <memory>
#include <stdexcept>
#include <vector>

#include "platform/image.h"

namespace Engine {

class WebpError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// An animated WebP that loops for ever, built a frame at a time so that a long replay never
// sits in memory whole. Frames are compressed lossily at `quality` (0-100); unchanged parts
// of a frame cost next to nothing. Failures throw WebpError.
class WebpAnimationWriter {
public:
    WebpAnimationWriter(int width, int height, float quality);
    ~WebpAnimationWriter();
    WebpAnimationWriter(const WebpAnimationWriter&) = delete;
    WebpAnimationWriter& operator=(const WebpAnimationWriter&) = delete;

    // The next frame, shown for `durationMs`; its size must be the animation's.
    void Add(const Image& frame, int durationMs);
    // The file's bytes; the writer takes no more frames.
    std::vector<uint8_t> Finish();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// What a viewer sees in an animated WebP: its size, its frames (whole pictures, straight
// alpha) and when each starts, in milliseconds. Throws WebpError.
struct DecodedAnimation {
    int width = 0;
    int height = 0;
    int loopCount = 0;  // 0: for ever
    std::vector<Image> frames;
    std::vector<int> startMs;
    int durationMs = 0;
};
DecodedAnimation DecodeWebpAnimation(const std::vector<uint8_t>& bytes);

}  // namespace Engine
