/*
 * Checks command-line parsing, the default data folder and the throwaway folder by direct calls,
 * and the exit codes and output of the real binary by running it as a child process. The process
 * tests go through one helper that hands a command to the shell and returns its exit code with the
 * merged output. Files are written under the build's output folder or in throwaway folders. The
 * environment is shared by the whole test process, so a test that changes it puts it back.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "app/Cli.h"
#include "app/ThrowawayFolder.h"
#include "platform/render/Png.h"

namespace {

// The code is the exit status, or -1 when the shell could not be started or the command was ended
// by a signal.
struct ProcessResult {
    int code;
    std::string out;
};

// Runs the real game binary with `args`, capturing stdout and stderr together.
ProcessResult RunInkdots(const std::string& args, const std::string& env = "") {
    // The env text is joined straight to the binary's path, so it must hold shell assignments and
    // end with a space, as in "TMPDIR=/x ".
    const std::string cmd = env + std::string(INKDOTS_BINARY_DIR) + "/inkdots " + args + " 2>&1";
    ProcessResult r{-1, {}};
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    // Reading runs until fread returns 0, before pclose waits, so a child with much output never
    // blocks on a full pipe.
    char buf[512];
    while (size_t n = fread(buf, 1, sizeof buf, p)) r.out.append(buf, n);
    // pclose gives a wait status, not an exit code: an exit with 2 has to be unpacked by
    // WEXITSTATUS before it can be compared.
    const int status = pclose(p);
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

}  // namespace

TEST(Cli, ParsesFlagsAndValues) {
    const auto r =
        App::ParseArgs({"--data-dir", "/tmp/x", "--disable-log", "--delete-data", "--test-ads",
                        "--test-notification", "--verbose-services", "--frames", "3"});
    // An assertion, since the options mean little once parsing has failed.
    ASSERT_EQ(r.error, "");
    EXPECT_EQ(r.options.dataDir, "/tmp/x");
    EXPECT_TRUE(r.options.disableLog && r.options.deleteData && r.options.testAds &&
                r.options.testNotification && r.options.verboseServices);
    EXPECT_FALSE(App::ParseArgs({}).options.verboseServices);
    EXPECT_EQ(r.options.frames, 3);
}

TEST(Cli, AutoplayTakesLevelsAndSeedAndDemoStaysItsAlias) {
    const auto r =
        App::ParseArgs({"--autoplay", "--levels", "161", "--seed", "18446744073709551615"});
    ASSERT_EQ(r.error, "");
    EXPECT_TRUE(r.options.autoplay);
    EXPECT_EQ(r.options.levels, 161);
    // This is 2^64 - 1, the largest unsigned 64-bit value; a parser going through a signed type or
    // a double would not return it exactly.
    EXPECT_EQ(r.options.seed, 18446744073709551615ull);
    EXPECT_TRUE(App::ParseArgs({"--demo"}).options.autoplay);
    EXPECT_FALSE(App::ParseArgs({}).options.seed) << "no seed given: the game's own";
}

TEST(Cli, RejectsWrongCommandLines) {
    // Each message is compared whole, so a change of wording in the parser must be made here too.
    // The "3x" row makes sure that a number followed by other text is refused, not read as 3.
    const struct {
        std::vector<std::string> args;
        const char* error;
    } cases[] = {
        {{"--bogus"}, "unknown option --bogus"},
        {{"--data-dir"}, "missing value for --data-dir"},
        {{"--frames", "ten"}, "--frames takes a whole number of frames, not \"ten\""},
        {{"--frames", "-1"}, "--frames takes a whole number of frames, not \"-1\""},
        {{"--levels", "0"}, "--levels takes a whole number of levels from 1 up, not \"0\""},
        {{"--levels", "3x"}, "--levels takes a whole number of levels from 1 up, not \"3x\""},
        {{"--seed", "-2"}, "--seed takes a whole number from 0 up, not \"-2\""},
        {{"--seed"}, "missing value for --seed"},
    };
    for (const auto& c : cases) EXPECT_EQ(App::ParseArgs(c.args).error, c.error);
}

TEST(Cli, DefaultDataDirFollowsXdgThenHome) {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // Copied at once, because the pointer from getenv may no longer be valid after setenv or
    // unsetenv.
    const std::string savedXdg = xdg ? xdg : "";
    setenv("XDG_DATA_HOME", "/data/x", 1);
    EXPECT_EQ(App::DefaultDataDir(), "/data/x/inkdots");
    unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(App::DefaultDataDir(), std::string(std::getenv("HOME")) + "/.local/share/inkdots");
    // If the variable was not set at the start, the unsetenv above has already brought that state
    // back.
    if (xdg) setenv("XDG_DATA_HOME", savedXdg.c_str(), 1);
}

// Pins the exit codes scripts can rely on: 0 for an answered request, 2 for a wrong command line
// and 1 for a data folder that cannot be used.
TEST(CliProcess, VersionUsageAndErrorExits) {
    const ProcessResult version = RunInkdots("--version");
    EXPECT_EQ(version.code, 0);
    EXPECT_EQ(version.out, "1.0.0\n");

    const ProcessResult unknown = RunInkdots("--nope");
    EXPECT_EQ(unknown.code, 2);
    EXPECT_NE(unknown.out.find("unknown option --nope"), std::string::npos);
    EXPECT_NE(unknown.out.find("usage: inkdots"), std::string::npos);

    EXPECT_EQ(RunInkdots("--data-dir").code, 2);

    // A data folder under a plain file cannot be created.
    // Under this build's output, so runs of other checkouts never share it.
    const auto file = std::filesystem::path(INKDOTS_OUTPUT_DIR) / "cli" / "not-a-dir";
    std::filesystem::create_directories(file.parent_path());
    {
        // Opening for writing and closing leaves an empty plain file, which is enough to make the
        // path below it impossible to create.
        FILE* f = std::fopen(file.c_str(), "w");
        std::fclose(f);
    }
    const ProcessResult bad =
        RunInkdots("--headless --frames 1 --data-dir " + (file / "sub").string());
    EXPECT_EQ(bad.code, 1);
    EXPECT_NE(bad.out.find("cannot use data folder " + (file / "sub").string()), std::string::npos);
    std::filesystem::remove(file);
}

TEST(CliProcess, TheDemoPlaysInAThrowawayFolderAndItsFirstShotShowsTheGame) {
    const auto root = std::filesystem::path(INKDOTS_OUTPUT_DIR) / "cli-demo";
    // What an earlier, aborted run left here would upset the checks for an empty or absent folder.
    std::filesystem::remove_all(root);
    const auto tmp = root / "tmp", home = root / "xdg", shots = root / "shots";
    // Only the temporary folder is made in advance: is_empty throws on a missing path, while the
    // save folder must stay absent to show that nothing touched it.
    std::filesystem::create_directories(tmp);
    // SDL's dummy driver needs no sound device. The other two variables move the temporary folder
    // and the default save folder under this test's root, where they can be checked.
    const std::string env =
        "SDL_AUDIODRIVER=dummy TMPDIR=" + tmp.string() + " XDG_DATA_HOME=" + home.string() + " ";
    const ProcessResult demo =
        RunInkdots("--headless --demo --frames 70 --screenshot-dir " + shots.string(), env);
    EXPECT_NE(demo.out.find("throwaway data folder " + tmp.string()), std::string::npos)
        << demo.out;
    EXPECT_FALSE(std::filesystem::exists(home / "inkdots")) << "the demo touched the real save";
    EXPECT_TRUE(std::filesystem::is_empty(tmp)) << "the throwaway folder was left behind";

    // The first shot is the game, not the flat clear of the loading scene.
    const Engine::Image first = Engine::ReadPngFile((shots / "shot_0001.png").string());
    // Counts the pixels whose first three bytes differ from the top-left one. A flat picture gives
    // 0; the check wants more than one in a hundred, so an 800 by 600 shot needs over 4800.
    size_t differing = 0;
    for (int y = 0; y < first.height; ++y)
        for (int x = 0; x < first.width; ++x)
            differing += std::memcmp(first.At(x, y), first.At(0, 0), 3) != 0;
    EXPECT_GT(differing, static_cast<size_t>(first.width * first.height / 100));

    // Given a folder, the demo keeps its progress there.
    const auto kept = root / "kept";
    // The same environment is used, so the default save folder must still be absent after this
    // run.
    RunInkdots("--headless --demo --frames 5 --data-dir " + kept.string(), env);
    EXPECT_FALSE(std::filesystem::is_empty(kept));
    EXPECT_FALSE(std::filesystem::exists(home / "inkdots"));
    std::filesystem::remove_all(root);
}

TEST(ThrowawayFolder, IsFreshEachTimeAndGoesWithWhatItHolds) {
    std::string path;
    {
        // Both folders are alive together with the same prefix, so their paths can differ only if
        // each name is made unique.
        App::ThrowawayFolder a("inkdots-test"), b("inkdots-test");
        ASSERT_FALSE(a.Path().empty()) << a.Error();
        EXPECT_NE(a.Path(), b.Path());
        EXPECT_TRUE(std::filesystem::is_empty(a.Path()));
        path = a.Path();
        // A file inside a subfolder makes the destructor remove a whole tree; removing an empty
        // folder would not be enough.
        std::filesystem::create_directories(path + "/sub");
        std::FILE* f = std::fopen((path + "/sub/file").c_str(), "w");
        std::fclose(f);
    }
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST(CliProcess, ASandboxFileThatCannotBeReadStopsTheRun) {
    const ProcessResult r =
        RunInkdots("--headless --frames 1 --sandbox /nonexistent/sandbox.json --data-dir " +
                   (std::filesystem::path(INKDOTS_OUTPUT_DIR) / "cli" / "sandbox").string());
    // The same code as for a wrong command line: the run stops instead of going on without the
    // file it was told to use.
    EXPECT_EQ(r.code, 2);
    EXPECT_NE(r.out.find("/nonexistent/sandbox.json: cannot be read"), std::string::npos);
    EXPECT_EQ(App::ParseArgs({"--sandbox"}).error, "missing value for --sandbox");
    EXPECT_EQ(App::ParseArgs({"--sandbox", "x.json"}).options.sandboxFile, "x.json");
}
