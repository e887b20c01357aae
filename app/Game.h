#pragma once

#include <functional>

#include "app/Cli.h"

namespace App {

// The window's last place, in the data folder beside the saved progress.
inline constexpr const char* kWindowFile = "window.ini";

// Sets up the platform (app facts, saved state), builds the world with its scenes and runs
// it. `raiseRequested`, when given, is asked now and then whether a second copy wants this
// one's window brought forward. Returns the process exit code. noexcept: nothing escapes the
// run but termination, and in a browser page the frame loop's waits can then hand control to
// the page.
int RunGame(const Options& options, std::function<bool()> raiseRequested = nullptr) noexcept;

}  // namespace App
