/*
 * Encodes a run of equally sized RGBA frames into one animated WebP, and decodes such data back
 * into full frames with start times. The writer keeps a libwebp encoder and a running clock in
 * Impl: each successful Add places a frame at the clock and moves it on, then a single Finish
 * closes the stream and hands back the bytes. Decoding is a separate one-shot function that shares
 * no state with the writer. Failures reported by libwebp surface as WebpError.
 */
#include "platform/render/WebpAnimation.h"

#include <webp/demux.h>
#include <webp/encode.h>
#include <webp/mux.h>

#include <string>

namespace Engine {

struct WebpAnimationWriter::Impl {
    WebPAnimEncoder* encoder = nullptr;
    WebPConfig config;
    int width = 0;
    int height = 0;
    // Start of the next frame in milliseconds, which is also the end of the last one added.
    int timestamp = 0;
    bool finished = false;
};

WebpAnimationWriter::WebpAnimationWriter(int width, int height, float quality)
    : impl_(std::make_unique<Impl>()) {
    if (width <= 0 || height <= 0)
        throw WebpError("animation: bad size " + std::to_string(width) + " x " +
                        std::to_string(height));
    WebPAnimEncoderOptions options;
    if (!WebPAnimEncoderOptionsInit(&options) || !WebPConfigInit(&impl_->config))
        throw WebpError("animation: libwebp version mismatch");
    // Zero means loop forever in WebP.
    options.anim_params.loop_count = 0;
    // A drawing grows a little each frame: keyframes now and then keep seeking cheap
    // without costing much.
    options.kmin = 20;
    options.kmax = 40;
    impl_->config.quality = quality;
    impl_->config.method = 4;
    impl_->width = width;
    impl_->height = height;
    // The size and version checks throw before this point, so a failed constructor has no encoder
    // to release.
    impl_->encoder = WebPAnimEncoderNew(width, height, &options);
    if (!impl_->encoder) throw WebpError("animation: cannot start the encoder");
}

WebpAnimationWriter::~WebpAnimationWriter() {
    if (impl_->encoder) WebPAnimEncoderDelete(impl_->encoder);
}

void WebpAnimationWriter::Add(const Image& frame, int durationMs) {
    if (impl_->finished) throw WebpError("animation: frame added after the end");
    if (frame.width != impl_->width || frame.height != impl_->height)
        throw WebpError("animation: frame of " + std::to_string(frame.width) + " x " +
                        std::to_string(frame.height) + " in an animation of " +
                        std::to_string(impl_->width) + " x " + std::to_string(impl_->height));
    WebPPicture picture;
    if (!WebPPictureInit(&picture)) throw WebpError("animation: libwebp version mismatch");
    picture.width = frame.width;
    picture.height = frame.height;
    // Must be set before the import, so the pixels land in the ARGB buffer instead of being
    // converted to YUV.
    picture.use_argb = 1;
    if (!WebPPictureImportRGBA(&picture, frame.pixels.data(), frame.width * 4)) {
        WebPPictureFree(&picture);
        throw WebpError("animation: out of memory for a frame");
    }
    // The timestamp is the frame's start: durations of 40 and 40 place frames at 0 and 40 and
    // leave the clock at 80. It moves only after success, so a rejected frame takes no time.
    const int ok = WebPAnimEncoderAdd(impl_->encoder, &picture, impl_->timestamp, &impl_->config);
    WebPPictureFree(&picture);
    if (!ok)
        throw WebpError(std::string("animation: frame not encoded: ") +
                        WebPAnimEncoderGetError(impl_->encoder));
    impl_->timestamp += durationMs;
}

std::vector<uint8_t> WebpAnimationWriter::Finish() {
    if (impl_->finished) throw WebpError("animation: finished twice");
    // Set before any work, so a failed Finish cannot be retried and later Adds are refused too.
    impl_->finished = true;
    WebPData data;
    WebPDataInit(&data);
    // The end timestamp gives the last frame its duration.
    if (!WebPAnimEncoderAdd(impl_->encoder, nullptr, impl_->timestamp, nullptr) ||
        !WebPAnimEncoderAssemble(impl_->encoder, &data)) {
        WebPDataClear(&data);
        throw WebpError(std::string("animation: not assembled: ") +
                        WebPAnimEncoderGetError(impl_->encoder));
    }
    // The assembled buffer belongs to libwebp, so it is copied out before WebPDataClear releases
    // it.
    std::vector<uint8_t> bytes(data.bytes, data.bytes + data.size);
    WebPDataClear(&data);
    return bytes;
}

DecodedAnimation DecodeWebpAnimation(const std::vector<uint8_t>& bytes) {
    WebPAnimDecoderOptions options;
    if (!WebPAnimDecoderOptionsInit(&options))
        throw WebpError("animation: libwebp version mismatch");
    options.color_mode = MODE_RGBA;
    options.use_threads = 0;
    // Only a view of the input: the decoder reads from `bytes` for as long as it lives.
    const WebPData data{bytes.data(), bytes.size()};
    WebPAnimDecoder* decoder = WebPAnimDecoderNew(&data, &options);
    if (!decoder) throw WebpError("animation: not an animated WebP");
    WebPAnimInfo info;
    if (!WebPAnimDecoderGetInfo(decoder, &info)) {
        WebPAnimDecoderDelete(decoder);
        throw WebpError("animation: no header");
    }
    DecodedAnimation out;
    out.width = static_cast<int>(info.canvas_width);
    out.height = static_cast<int>(info.canvas_height);
    out.loopCount = static_cast<int>(info.loop_count);
    int previous = 0;
    while (WebPAnimDecoderHasMoreFrames(decoder)) {
        uint8_t* pixels = nullptr;
        int timestamp = 0;
        if (!WebPAnimDecoderGetNext(decoder, &pixels, &timestamp)) {
            WebPAnimDecoderDelete(decoder);
            throw WebpError("animation: frame " + std::to_string(out.frames.size()) +
                            " is damaged");
        }
        Image frame(out.width, out.height);
        // The decoder hands out its own canvas, already composed to full size, and reuses it for
        // the next frame, hence the copy.
        std::copy(pixels, pixels + frame.pixels.size(), frame.pixels.begin());
        out.frames.push_back(std::move(frame));
        // The decoder gives each frame's end; starts are the previous ends.
        out.startMs.push_back(previous);
        // Ends of 40 and 80 give starts of 0 and 40 and a total duration of 80.
        previous = timestamp;
    }
    out.durationMs = previous;
    WebPAnimDecoderDelete(decoder);
    return out;
}

}  // namespace Engine
