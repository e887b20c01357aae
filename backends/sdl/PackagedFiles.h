#pragma once

// Files packed with the app where plain file access cannot reach them: on Android the APK's
// assets, read through SDL. The game reads its content from a folder, so the first run copies
// the packed files out, as the manifest lists them.
#include <string>

namespace Backend {

// The app's private, persistent folder: SDL's internal storage path on Android; empty
// elsewhere (the desktop takes the XDG data folder).
std::string PrivateStorageFolder();

// Copies every file named in `manifest` (one path a line, relative to `from`, '/' between
// folders; empty lines skipped) from the packed files under `from` into `to`, folders made as
// needed; `from` empty reads the APK's assets on Android. A path that climbs out (".." or a
// leading '/') is refused. Writes through a temporary file and a rename, so a copy cut short
// leaves no half file. False, with what and where in `error`, at the first failure.
bool CopyPackedFiles(const std::string& from, const std::string& manifest, const std::string& to,
                     std::string& error);

}  // namespace Backend
