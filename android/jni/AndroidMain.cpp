// The game's entry on Android. SDL's activity (SDLActivity, subclassed by InkdotsActivity)
// loads libmain.so and calls SDL_main on its own thread; from there the game runs exactly as
// on the desktop, with its data in the app's private storage and its content copied out of
// the APK's assets on the first run of each version.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/Game.h"
#include "backends/sdl/PackagedFiles.h"

#ifndef INKDOTS_VERSION_TEXT
#define INKDOTS_VERSION_TEXT "1.0.0"
#endif

extern "C" int SDL_main(int argc, char* argv[]);

namespace {

// The content as this version packed it: copied again whenever the version changes.
bool PrepareContent(const std::string& folder) {
    const std::string stamp = folder + "/.version";
    std::ifstream in(stamp);
    std::string seen;
    if (in && std::getline(in, seen) && seen == INKDOTS_VERSION_TEXT) return true;
    std::error_code error;
    std::filesystem::remove_all(folder, error);
    std::string why;
    if (!Backend::CopyPackedFiles("content", "manifest.txt", folder, why)) {
        std::fprintf(stderr, "inkdots: content not unpacked: %s\n", why.c_str());
        return false;
    }
    std::ofstream(stamp) << INKDOTS_VERSION_TEXT << "\n";
    return true;
}

}  // namespace

extern "C" int SDL_main(int /*argc*/, char* /*argv*/[]) {
    const std::string storage = Backend::PrivateStorageFolder();
    if (storage.empty()) return 1;
    const std::string content = storage + "/content";
    if (!PrepareContent(content)) return 1;
    ::setenv("INKDOTS_CONTENT_DIR", content.c_str(), 1);
    App::Options options;
    options.dataDir = storage + "/data";
    std::filesystem::create_directories(options.dataDir);
    return App::RunGame(options);
}
