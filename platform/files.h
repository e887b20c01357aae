#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace Platform {

class FileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The whole of a file the game reads, of at most `limit` bytes, or none when nothing is at
// `path`. Everything else that keeps it from being read throws FileError naming the file: a
// FIFO, device, socket or folder (opened without blocking, so a FIFO never holds the caller),
// a file over the limit (found before any of it is read, and again if it grows while read), a
// read error. Every file of the game and its services is read here.
std::optional<std::string> ReadFileWithin(const std::string& path, size_t limit);

// The user's pictures folder: what `xdg-user-dir PICTURES` names, else ~/Pictures. The
// setting INKDOTS_PICTURES_DIR, when set, wins (tests and sandboxes).
std::string PicturesFolder();

// Writes `bytes` as a new file in `folder` (made when missing) named `stem` + `extension`,
// or `stem (2)` + `extension` and so on when that name is taken: an earlier file is never
// replaced. The stem is cut to a plain file name first (no '/', no leading dots). Returns
// the path written; throws FileError naming the path. The bytes are written and flushed under a
// hidden temporary name in `folder` and then given their name, so a write cut short (a kill, a
// full disk) leaves either the whole file or none; temporaries that a killed run left there
// are removed at the next call.
std::string WriteNewFile(const std::string& folder, const std::string& stem,
                         const std::string& extension, const std::vector<uint8_t>& bytes);

}  // namespace Platform
