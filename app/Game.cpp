#include "app/Game.h"

#include <cstdio>
#include <cstdlib>

#include "app/AdSandbox.h"
#include "app/Content.h"
#include "app/SandboxServices.h"
#include "app/Scenes.h"
#include "app/Services.h"
#include "app/autoplay/AutoPlayer.h"
#include "app/scenes/SceneKit.h"
#include "backends/sdl/ArtAndFonts.h"
#include "backends/sdl/Backend.h"
#include "engine/prefs/SqlitePreferenceStore.h"
#include "platform/app.h"
#include "platform/art.h"
#include "platform/engine/Log.h"
#include "platform/engine/Ref.h"
#include "platform/engine/World.h"
#include "platform/prefs.h"

namespace App {

int RunGame(const Options& options, std::function<bool()> raiseRequested) noexcept {
    Platform::AppInfo& app = Platform::App();
    app.version = INKDOTS_VERSION_TEXT;
    if (const char* id = std::getenv("INKDOTS_PACKAGE_ID"); id && *id) app.packageId = id;
    app.dataDir = options.dataDir;
    app.contentDir = INKDOTS_CONTENT_DIR;
    if (const char* dir = std::getenv("INKDOTS_CONTENT_DIR"); dir && *dir) app.contentDir = dir;
    app.offline = options.offline;

    Engine::Prefs::SqlitePreferenceStore prefs(app.dataDir);
    Platform::PrefsSlot::Install(&prefs);
    struct Uninstall {
        ~Uninstall() { Platform::PrefsSlot::Install(nullptr); }
    } uninstall;
    // The art and fonts are the backend's from here on, the first scene's art included.
    Backend::ArtAndFonts artAndFonts;

    // The outside services: the sandboxes where one exists, else the null one. One settings
    // file steers them all: --sandbox FILE, else sandbox.json in the data folder.
    const bool sandboxGiven = !options.sandboxFile.empty();
    const std::string sandboxFile =
        sandboxGiven ? options.sandboxFile : SandboxSettingsPath(app.dataDir);
    Sandbox::SandboxSettings sandboxSettings;
    if (const std::vector<std::string> errors =
            LoadSandboxSettings(sandboxFile, sandboxGiven, app.contentDir, sandboxSettings);
        !errors.empty()) {
        for (const std::string& error : errors)
            std::fprintf(stderr, "inkdots: %s\n", Engine::Escaped(error).c_str());
        return 2;
    }
    SandboxServices sandbox(app.dataDir, sandboxSettings);
    SceneSettings sceneSettings = SettingsFrom(options);
    if (!sandboxSettings.attribution.appToken.empty())
        sceneSettings.attributionToken = sandboxSettings.attribution.appToken;

    Engine::World world;
    // The advert sandboxes live in the world: their adverts are drawn in the game.
    AdSandbox adSandbox(world, sandboxSettings);
    Services installed;
    sandbox.AddTo(installed);
    adSandbox.AddTo(installed);
    ServiceInstall services(installed);
    // Sound and text first, so the scenes' sources and labels find them.
    Backend::Install(world);
    LoadTextAndRigs(world, app.contentDir);
    sandbox.PlacePump(world);
    RegisterScenes(world, sceneSettings);
    world.LoadScene(options.scene.empty() ? kFirstScene : options.scene);
    if (options.seed) world.GetRandom().Seed(*options.seed);
    Engine::Ref<AutoPlayer> player;
    if (options.autoplay) {
        auto& o = world.CreateObject("AutoPlayer");
        o.DontDestroyOnLoad();
        AutoPlayer& p = o.Add<AutoPlayer>();
        p.levels = options.levels;
        p.quitAtEnd = options.frames < 0;
        // Started straight in a scene of its own choosing, the run is play only.
        p.lookRound = options.scene.empty() || options.scene == kFirstScene;
        if (options.seed) p.seed = *options.seed;
        player = p;
    }

    Backend::RunOptions run;
    run.headless = options.headless;
    run.frames = options.frames;
    run.flatOut = options.autoplay;
    run.screenshot = options.screenshot;
    run.screenshotDir = options.screenshotDir;
    // Kept apart from the saved progress: a window's place is this machine's, not the game's.
    run.windowFile = app.dataDir + "/" + kWindowFile;
    run.barColor = Kit::kPaper;
    if (!Backend::IsHeadless(run)) {
        try {
            run.icon = Engine::RasteriseSvgFile(app.contentDir + "/ui/logo.svg", 128, 128);
        } catch (const Engine::ArtError& e) {
            Engine::Log::Error(Engine::Str("window icon: ", e.what()));
        }
    }
    run.raiseRequested = std::move(raiseRequested);
    run.renderer = options.softwareRenderer ? Backend::Renderer::Software : Backend::Renderer::Gpu;
    run.fullFrames = options.fullFrames;
    run.leaveWindow = options.processEndsAfter;
    int code = Backend::Run(world, run);
    if (AutoPlayer* p = player.Get()) {
        p->Close();  // the frame count may have ended the run first
        if (p->Failed() && code == 0) code = 1;
    }
    return code;
}

}  // namespace App
