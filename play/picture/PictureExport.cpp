/*
 * Turns a picture stage into files: a still at one fixed size and a looping replay. Both saves
 * work in two stages. The bytes are encoded in memory first, and only a finished encoding reaches
 * Write, so an encoder error leaves no file behind. Encoder and file errors are logged and come
 * back in Saved instead of being thrown.
 */
#include "play/picture/PictureExport.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Log.h"
#include "platform/files.h"
#include "platform/render/Png.h"
#include "platform/render/WebpAnimation.h"

namespace Data::PictureExport {

namespace {

// Rounds to whole milliseconds, never below 1, so no frame gets a zero duration.
int Ms(float seconds) {
    return std::max(1, static_cast<int>(std::lround(seconds * 1000.0f)));
}

// With the defaults 8 s at 15 frames give 120 steps. A picture of 50 dots gets 50, and an empty
// stage 0.
size_t Steps(const PictureStage& stage, const TimelapseOptions& options) {
    const float wanted = options.seconds * static_cast<float>(options.framesPerSecond);
    return std::min(stage.StepCount(), static_cast<size_t>(std::max(1.0f, wanted)));
}

Saved Write(const std::string& name, const std::string& extension,
            const std::vector<uint8_t>& bytes, const char* what) {
    Saved saved;
    try {
        saved.path = Platform::WriteNewFile(Folder(), name, extension, bytes);
        saved.ok = true;
        Engine::Log::Info(Engine::Str(what, " saved: ", saved.path));
    } catch (const Platform::FileError& e) {
        saved.error = e.what();
        Engine::Log::Error(Engine::Str(what, " not saved: ", e.what()));
    }
    return saved;
}

}  // namespace

size_t TimelapseFrameCount(const PictureStage& stage, const TimelapseOptions& options) {
    return 1 + Steps(stage, options);
}

std::vector<uint8_t> EncodeTimelapse(PictureStage& stage, const TimelapseOptions& options) {
    const size_t steps = Steps(stage, options);
    Engine::WebpAnimationWriter writer(options.size, options.size, options.quality);
    // 8 s over 120 steps rounds to 67 ms. The floor of 1 avoids dividing by zero on an empty
    // stage, whose replay is the blank frame alone.
    const int frameMs = Ms(options.seconds / static_cast<float>(std::max<size_t>(steps, 1)));
    stage.ShowSteps(0);
    writer.Add(stage.Render(options.size), frameMs);
    const size_t total = stage.StepCount();
    for (size_t k = 1; k <= steps; ++k) {
        // Multiplying before dividing spreads the remainder: 1000 dots in 120 steps show 8, 16, 25
        // and so on, and the last step lands on exactly 1000.
        stage.ShowSteps(total * k / steps);
        writer.Add(stage.Render(options.size), k == steps ? Ms(options.holdSeconds) : frameMs);
    }
    // The replay moved the stage's dots, so the stage is handed back showing the finished picture.
    stage.ShowAll();
    return writer.Finish();
}

std::string Folder() {
    return Platform::PicturesFolder() + "/" + kFolderName;
}

Saved SaveHighRes(PictureStage& stage, const std::string& name) {
    std::vector<uint8_t> bytes;
    try {
        bytes = stage.RenderFinishedPng(kHighResSize);
    } catch (const Engine::PngError& e) {
        Engine::Log::Error(Engine::Str("Picture not saved: ", e.what()));
        return {false, {}, e.what()};
    }
    return Write(name, ".png", bytes, "Picture");
}

Saved SaveTimelapse(PictureStage& stage, const std::string& name, const TimelapseOptions& options) {
    std::vector<uint8_t> bytes;
    try {
        bytes = EncodeTimelapse(stage, options);
    } catch (const Engine::WebpError& e) {
        Engine::Log::Error(Engine::Str("Timelapse not saved: ", e.what()));
        return {false, {}, e.what()};
    }
    return Write(name, ".webp", bytes, "Timelapse");
}

}  // namespace Data::PictureExport
