#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "play/picture/PictureStage.h"

namespace Data {

// Finished pictures written for the player to keep: a large PNG and a replay of the drawing
// as an animated WebP (played by browsers, image viewers and chat apps, in full colour and
// far smaller than a GIF of the same replay), each as a new file under Inkdots/ in the
// user's pictures folder.
namespace PictureExport {

inline constexpr int kHighResSize = 2048;
inline constexpr const char* kFolderName = "Inkdots";

struct TimelapseOptions {
    int size = 480;        // pixels, square
    float seconds = 8.0f;  // from blank paper to the last dot
    int framesPerSecond = 15;
    float holdSeconds = 2.0f;  // the finished picture stays before the loop starts again
    float quality = 70.0f;     // lossy, 0-100
};

// Replay frames: blank paper, then `frames` steps (fewer for a picture of fewer dots, so
// that every frame adds some), the last one held.
size_t TimelapseFrameCount(const PictureStage& stage, const TimelapseOptions& options);
// The whole replay, encoded. Throws Engine::WebpError.
std::vector<uint8_t> EncodeTimelapse(PictureStage& stage, const TimelapseOptions& options);

// Where the files go: {pictures folder}/Inkdots.
std::string Folder();

// What a save did: the file written, or why nothing was.
struct Saved {
    bool ok = false;
    std::string path;
    std::string error;
};
// The picture at kHighResSize, as "{name}.png" (numbered when taken).
Saved SaveHighRes(PictureStage& stage, const std::string& name);
Saved SaveTimelapse(PictureStage& stage, const std::string& name,
                    const TimelapseOptions& options = {});

}  // namespace PictureExport

}  // namespace Data
