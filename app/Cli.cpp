/*
 * Turns the command line into a run of the game and an exit code. RunCli first lets a service
 * command take over, then parses the options, settles on a data folder, checks that it is usable,
 * locks it and only then starts the game. The throwaway folder and the lock are locals of RunCli,
 * so both last for the whole run. The codes made here are 0 for help and version, 1 for a folder
 * that cannot be used, 2 for a wrong command line and 3 for a second copy.
 */
#include "app/Cli.h"

#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "app/DataFolderLock.h"
#include "app/Game.h"
#include "app/ServiceCommands.h"
#include "app/ThrowawayFolder.h"
#include "backends/sdl/Backend.h"

namespace App {

// Goes to stdout for --help and to stderr after a parse error. The text is kept by hand beside
// ParseArgs, so a new option has to be added in both.
std::string Usage() {
    return "usage: inkdots [options]\n"
           "  --help                 show this text\n"
           "  --version              print the version\n"
           "  --data-dir DIR         where progress and snapshots are kept\n"
           "                         (default $XDG_DATA_HOME/inkdots or ~/.local/share/inkdots)\n"
           "  --headless             run without a window\n"
           "  --frames N             stop after N frames\n"
           "  --screenshot FILE.png  save the screen after the last frame\n"
           "  --screenshot-dir DIR   save the screen once a second as DIR/shot_0001.png...\n"
           "  --scene NAME           start in scene NAME\n"
           "  --offline              act as if the internet cannot be reached\n"
           "  --sandbox FILE         steer the sandbox services with FILE (default:\n"
           "                         sandbox.json in the data folder, when present)\n"
           "  --autoplay             the game plays itself from the loading screen on,\n"
           "                         unthrottled when headless, in a throwaway data folder\n"
           "                         unless --data-dir is given (--demo is the same); with\n"
           "                         --scene it only plays, never visiting the menus\n"
           "  --levels N             autoplay: stop after N finished levels\n"
           "  --seed S               autoplay: the seed of its choices and the game's chance\n"
           "  --renderer gpu|software  who draws a window's frames (default gpu, where it can)\n"
           "developer switches:\n"
           "  --disable-log          no log output\n"
           "  --full-frames          draw each changed frame whole, not only what changed\n"
           "  --delete-data          wipe saved progress at start\n"
           "  --test-ads             test adverts\n"
           "  --test-notification    schedule a test notification at start\n"
           "  --quick-level          level-jump controls on the game screen\n"
           "  --verbose-services     log the services' identifiers, answers and deep links\n"
           "one game runs per data folder: a second copy on the same folder brings the first\n"
           "one's window forward and exits with code 3\n"
           "service commands (see README):\n"
           "  inkdots events [--since TIME] [--name PREFIX] [--json] [--data-dir DIR]\n"
           "  inkdots notifications [--json] [--data-dir DIR]\n";
}

// Stops at the first fault and returns with `error` set; the options read before it stay filled
// in, so callers must look at `error` first. An option given twice keeps its last value.
ParseResult ParseArgs(const std::vector<std::string>& args) {
    ParseResult r;
    Options& o = r.options;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next argument as the option's value and moves `i` onto it, so the loop's own
        // step then passes it. An empty argument counts as missing, but one that looks like an
        // option does not: "--scene --offline" starts in a scene named "--offline".
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size() || args[i + 1].empty()) {
                r.error = "missing value for " + a;
                return false;
            }
            out = args[++i];
            return true;
        };
        // Holds a value that has to be checked before it may reach the options.
        std::string v;
        if (a == "--help" || a == "-h")
            o.help = true;
        else if (a == "--version")
            o.version = true;
        else if (a == "--full-frames")
            o.fullFrames = true;
        else if (a == "--disable-log")
            o.disableLog = true;
        else if (a == "--delete-data")
            o.deleteData = true;
        else if (a == "--test-ads")
            o.testAds = true;
        else if (a == "--test-notification")
            o.testNotification = true;
        else if (a == "--quick-level")
            o.quickLevel = true;
        else if (a == "--verbose-services")
            o.verboseServices = true;
        else if (a == "--headless")
            o.headless = true;
        else if (a == "--offline")
            o.offline = true;
        else if (a == "--autoplay" || a == "--demo")
            o.autoplay = true;
        else if (a == "--data-dir") {
            if (!value(o.dataDir)) return r;
        } else if (a == "--screenshot") {
            if (!value(o.screenshot)) return r;
        } else if (a == "--screenshot-dir") {
            if (!value(o.screenshotDir)) return r;
        } else if (a == "--renderer") {
            if (!value(v)) return r;
            if (v != "gpu" && v != "software") {
                r.error = "--renderer takes gpu or software, not \"" + v + "\"";
                return r;
            }
            o.softwareRenderer = v == "software";
        } else if (a == "--scene") {
            if (!value(o.scene)) return r;
        } else if (a == "--sandbox") {
            if (!value(o.sandboxFile)) return r;
        } else if (a == "--frames") {
            if (!value(v)) return r;
            int n = 0;
            auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
            // The `end` test refuses trailing text: "12x" parses as 12 but stops at the x. A
            // number too big for an int fails through `ec`, and "-1" parses but is refused, since
            // a negative count stands for no limit in Options. 0 is accepted.
            if (ec != std::errc() || end != v.data() + v.size() || n < 0) {
                r.error = "--frames takes a whole number of frames, not \"" + v + "\"";
                return r;
            }
            o.frames = n;
        } else if (a == "--levels") {
            if (!value(v)) return r;
            int n = 0;
            auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
            // Unlike --frames, 0 is refused here: in Options it means that the autoplay never
            // stops.
            if (ec != std::errc() || end != v.data() + v.size() || n < 1) {
                r.error = "--levels takes a whole number of levels from 1 up, not \"" + v + "\"";
                return r;
            }
            o.levels = n;
        } else if (a == "--seed") {
            if (!value(v)) return r;
            uint64_t s = 0;
            auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), s);
            // Parsing into an unsigned type accepts no minus sign, so "-1" fails through `ec` and
            // needs no range test of its own.
            if (ec != std::errc() || end != v.data() + v.size()) {
                r.error = "--seed takes a whole number from 0 up, not \"" + v + "\"";
                return r;
            }
            o.seed = s;
        } else {
            // Stray words end up here too, as does a service command that is not the first
            // argument: "--offline events" reports "unknown option events".
            r.error = "unknown option " + a;
            return r;
        }
    }
    return r;
}

// A variable that is set but empty counts as unset. Otherwise an empty XDG_DATA_HOME would give
// "/inkdots", a folder at the root of the file system.
std::string DefaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return std::string(xdg) + "/inkdots";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::string(home) + "/.local/share/inkdots";
    return {};
}

// An empty result means success. A folder that already exists is no error, so this can run at
// every start.
std::optional<std::string> PrepareDataDir(const std::string& dir) {
    if (dir.empty()) return "no data folder: neither XDG_DATA_HOME nor HOME is set";
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) return ec.message();
    if (!std::filesystem::is_directory(dir, ec)) return "not a folder";
    // Making files in a folder takes both write and search permission, so both are asked for; the
    // lock file is the first to need them.
    if (access(dir.c_str(), W_OK | X_OK) != 0) return std::strerror(errno);
    return std::nullopt;
}

namespace {

// The second copy on a data folder: one line, a notice on screen, the first copy's window
// brought forward, and no game.
int AlreadyRunning(const Options& options, const DataFolderLock& lock) {
    // The holder is 0 when the lock file had no readable number, for instance when the first copy
    // has locked it but not yet written its id. The message then leaves the process out.
    const std::string holder =
        lock.Holder() > 0 ? " (process " + std::to_string(lock.Holder()) + ")" : "";
    std::fprintf(stderr,
                 "inkdots: the game is already running on the data folder %s%s; bringing its "
                 "window forward instead of starting a second copy\n",
                 options.dataDir.c_str(), holder.c_str());
    std::fflush(stderr);
    // Headless and autoplay runs may have nobody there to close a message, so they get the stderr
    // line alone. The request to the first copy is sent either way.
    if (!options.headless && !options.autoplay)
        Backend::ShowNotice("Inkdots is already running",
                            "Inkdots is already running with this data folder.\n"
                            "Its window comes to the front when you close this message.");
    // Asked for after the notice, so that the window comes up over it and not under it.
    DataFolderLock::RequestRaise(options.dataDir);
    return kAlreadyRunningExit;
}

}  // namespace

int RunCli(int argc, char** argv, bool processEndsAfter) {
    // Only the first argument can name a service command. It is dealt with before any option is
    // parsed or any lock taken, so these commands also work while a game holds the folder.
    if (argc > 1 && IsServiceCommand(argv[1]))
        return RunServiceCommand(std::vector<std::string>(argv + 1, argv + argc));
    const ParseResult parsed = ParseArgs(std::vector<std::string>(argv + 1, argv + argc));
    // Errors come before --help and --version, so "--help --bogus" prints the error and returns 2.
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "inkdots: %s\n%s", parsed.error.c_str(), Usage().c_str());
        return 2;
    }
    Options options = parsed.options;
    options.processEndsAfter = processEndsAfter;
    if (options.help) {
        std::fputs(Usage().c_str(), stdout);
        return 0;
    }
    if (options.version) {
        std::puts(INKDOTS_VERSION_TEXT);
        return 0;
    }
    // The autoplay: without a folder named for it, it plays into a throwaway one, never into
    // the player's progress.
    std::optional<ThrowawayFolder> throwaway;
    if (options.autoplay && options.dataDir.empty()) {
        // The optional is declared outside this block so that the folder object outlives the game.
        // It also precedes the lock, and locals are destroyed in reverse order, so the lock is let
        // go first.
        throwaway.emplace("inkdots-autoplay");
        if (throwaway->Path().empty()) {
            std::fprintf(stderr,
                         "inkdots: cannot make a throwaway data folder for the autoplay: %s\n",
                         throwaway->Error().c_str());
            return 1;
        }
        options.dataDir = throwaway->Path();
        std::fprintf(stderr, "inkdots: the autoplay plays in the throwaway data folder %s\n",
                     options.dataDir.c_str());
    }
    // Still empty only for a run without autoplay. If no default is found either, the empty path
    // goes on to PrepareDataDir, which returns the reason.
    if (options.dataDir.empty()) options.dataDir = DefaultDataDir();
    // Has to come before the lock: opening the lock file creates the file but not the folder
    // around it.
    if (auto reason = PrepareDataDir(options.dataDir)) {
        std::fprintf(stderr, "inkdots: cannot use data folder %s: %s\n", options.dataDir.c_str(),
                     reason->c_str());
        return 1;
    }
    // Must stay in scope until RunGame returns, as its destructor closes the file and so gives up
    // the lock.
    DataFolderLock lock(options.dataDir);
    switch (lock.GetState()) {
        case DataFolderLock::State::Busy:
            return AlreadyRunning(options, lock);
        case DataFolderLock::State::Failed:
            std::fprintf(stderr,
                         "inkdots: cannot lock the data folder (%s); running without the check "
                         "for a second copy\n",
                         lock.Error().c_str());
            break;
        case DataFolderLock::State::Held:
            break;
    }
    // Lets the game ask whether a second copy wants the window raised; each new request answers
    // true once. The lambda refers to the local lock, so it must not be kept beyond this call.
    return RunGame(options, [&lock] { return lock.TakeRaiseRequest(); });
}

}  // namespace App
