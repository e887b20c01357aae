#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/DeveloperSwitches.h"

namespace App {

// The exit code of a second copy on a data folder that a running game holds.
inline constexpr int kAlreadyRunningExit = 3;

// Everything the command line can set, the developer switches among it.
struct Options : DeveloperSwitches {
    bool help = false;
    bool version = false;
    std::string dataDir;  // empty: the default folder
    // Running.
    bool headless = false;
    int frames = -1;  // < 0: until the window closes
    std::string screenshot;
    std::string screenshotDir;  // numbered screenshots, one a second
    std::string scene;          // empty: the first scene
    bool offline = false;
    std::string sandboxFile;  // empty: sandbox.json in the data folder, when present
    // The game plays itself from the loading screen on, through the pointer.
    bool autoplay = false;
    int levels = 0;                 // autoplay stops after this many finished levels; 0: it goes on
    std::optional<uint64_t> seed;   // the autoplay's choices and the game's random numbers
    bool softwareRenderer = false;  // a window drawn by the software rasteriser, not the GPU
    bool fullFrames = false;        // a window's changed frames drawn whole (for comparing)
    // Set by main, not the command line: the process ends right after the run, so the window
    // and its renderer are left for the system to reclaim instead of being taken down.
    bool processEndsAfter = false;
};

struct ParseResult {
    Options options;
    std::string error;  // set when the command line is wrong
};

ParseResult ParseArgs(const std::vector<std::string>& args);
std::string Usage();

// $XDG_DATA_HOME/inkdots, else ~/.local/share/inkdots; empty when neither can be found.
std::string DefaultDataDir();
// Creates the folder when missing and checks it can be written; returns the reason when not.
std::optional<std::string> PrepareDataDir(const std::string& dir);

int RunCli(int argc, char** argv, bool processEndsAfter = false);

}  // namespace App
