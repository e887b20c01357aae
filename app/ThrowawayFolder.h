#pragma once

#include <string>

namespace App {

// A fresh, empty folder of its own under the temporary folder ($TMPDIR, else /tmp), removed
// with all it holds when this goes. The self-playing demo keeps its progress there, so it
// never plays into the player's own.
class ThrowawayFolder {
public:
    // `prefix` starts the folder's name. Path() is empty when none could be made; Error()
    // says why.
    explicit ThrowawayFolder(const std::string& prefix);
    ~ThrowawayFolder();
    ThrowawayFolder(const ThrowawayFolder&) = delete;
    ThrowawayFolder& operator=(const ThrowawayFolder&) = delete;

    const std::string& Path() const { return path_; }
    const std::string& Error() const { return error_; }

private:
    std::string path_;
    std::string error_;
};

}  // namespace App
