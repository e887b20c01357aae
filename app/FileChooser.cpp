/*
 * Lets the player pick a picture by running an installed chooser program and reading the path it
 * prints. FindChooser searches PATH; ChoosePictureFile starts the program it found with stdout on
 * a pipe, reads to the end, then collects the exit status.
 */
#ifndef __EMSCRIPTEN__
#include "app/FileChooser.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <vector>

extern char** environ;

namespace App {

namespace {

// The first of the known choosers found on PATH.
std::optional<std::string> FindChooser(std::string& which) {
    const char* path = std::getenv("PATH");
    if (!path) return std::nullopt;
    for (const char* name : {"zenity", "kdialog"}) {
        std::string dirs = path;
        size_t at = 0;
        while (at <= dirs.size()) {
            // The last folder has no colon after it, so the end is capped at the length. In
            // "/usr/bin::/bin" the middle entry has `end` equal to `at` and is skipped.
            const size_t end = std::min(dirs.find(':', at), dirs.size());
            const std::string candidate = dirs.substr(at, end - at) + "/" + name;
            if (end > at && ::access(candidate.c_str(), X_OK) == 0) {
                which = name;
                return candidate;
            }
            at = end + 1;
        }
    }
    return std::nullopt;
}

}  // namespace

bool HasFileChooser() {
    std::string which;
    return FindChooser(which).has_value();
}

ChosenFile ChoosePictureFile() {
    std::string which;
    const std::optional<std::string> program = FindChooser(which);
    if (!program) return {std::nullopt, "DRAWINGS_NO_CHOOSER"};
    std::vector<std::string> args;
    if (which == "zenity")
        args = {*program, "--file-selection", "--title=Choose a drawing",
                "--file-filter=Pictures | *.svg *.png *.jpg *.jpeg"};
    else
        args = {*program, "--getopenfilename", ".", "*.svg *.png *.jpg *.jpeg|Pictures"};
    // These pointers lead into the strings of `args`, which must not change until the program is
    // started.
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);

    int out[2];
    // Close-on-exec keeps both pipe ends out of the program; the copy made onto its stdout does
    // not carry the flag and stays open.
    if (::pipe2(out, O_CLOEXEC) != 0) return {std::nullopt, "DRAWINGS_CHOOSER_FAILED"};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    pid_t pid = 0;
    const int started =
        ::posix_spawn(&pid, program->c_str(), &actions, nullptr, argv.data(), environ);
    // Our write end is closed before reading, or the read would never see the end of the output.
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    std::string chosen;
    if (started == 0) {
        char buffer[4096];
        ssize_t n = 0;
        // A path is short: anything past 64 KiB is not one.
        while ((n = ::read(out[0], buffer, sizeof buffer)) > 0 && chosen.size() < (64u << 10))
            chosen.append(buffer, static_cast<size_t>(n));
    }
    ::close(out[0]);
    if (started != 0) return {std::nullopt, "DRAWINGS_CHOOSER_FAILED"};
    // The read end is already closed, so a program still writing gets an error instead of blocking
    // this wait forever.
    int status = 0;
    ::waitpid(pid, &status, 0);
    while (!chosen.empty() && (chosen.back() == '\n' || chosen.back() == '\r')) chosen.pop_back();
    // A cancelled chooser, a failed one and an empty answer all return no path and no reason, so
    // nothing is shown.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || chosen.empty()) return {};
    return {chosen, ""};
}

}  // namespace App

#endif  // __EMSCRIPTEN__
