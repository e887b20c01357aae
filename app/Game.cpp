#include "app/Game.h"

#include <cstdlib>

#include "app/Scenes.h"
#include "platform/app.h"
#include "platform/engine.h"

namespace App {

int RunGame(const Options& options) {
    Platform::AppInfo& app = Platform::App();
    app.version = INKDOTS_VERSION_TEXT;
    if (const char* id = std::getenv("INKDOTS_PACKAGE_ID"); id && *id) app.packageId = id;
    app.dataDir = options.dataDir;
    app.contentDir = INKDOTS_CONTENT_DIR;
    if (const char* dir = std::getenv("INKDOTS_CONTENT_DIR"); dir && *dir) app.contentDir = dir;
    app.offline = options.offline;

    Engine::World world;
    RegisterScenes(world, options);
    world.LoadScene(options.scene.empty() ? kFirstScene : options.scene);

    // The window loop arrives with the display backend; until then the world runs stepped.
    const int frames = options.frames < 0 ? 1 : options.frames;
    for (int i = 0; i < frames && !world.QuitRequested(); ++i) world.Step(1.0f / 60.0f);
    return 0;
}

}  // namespace App
