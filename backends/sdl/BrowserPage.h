#pragma once

#include <chrono>
#include <functional>
#include <string>

namespace Backend {

// What differs when the game runs in a browser page (the emscripten build). Natively these
// are the plain desktop behaviour, so the frame loop reads the same on both.

// A page always has its canvas to draw in, whatever the environment says.
bool PageHasCanvas();

// Runs `frame` until it returns false. On a desktop, a plain loop. In a page, the browser's
// frame loop (requestAnimationFrame) calls it, and this never returns: the caller's stack,
// with everything the frames use, stays as it is under the browser's loop, which is why
// every caller up to main() is noexcept (no JavaScript exception frame in between).
void RunFrames(const std::function<bool()>& frame) noexcept;

// Waits until `until` on a desktop; in a page the browser paces the frames itself.
void WaitForNextFrame(std::chrono::steady_clock::time_point until) noexcept;

// Once, before the first frame: the page's visibility (a tab hidden or shown again) reaches
// the game as leaving and returning to the app, like a minimised window; its focus does not.
void InstallPageEvents();

// Hands `path` to the game as a file dropped on the window, as the desktop's drop does: for a
// picture the page received. Any thread.
void PushDroppedFile(const std::string& path);

}  // namespace Backend
