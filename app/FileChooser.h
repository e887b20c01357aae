#pragma once

// The desktop's own file chooser for a picture: zenity or kdialog, whichever is installed,
// run with a fixed argument list (no shell). SDL has none of its own.
#include <optional>
#include <string>

namespace App {

struct ChosenFile {
    std::optional<std::string> path;
    std::string why;  // when there is no path: empty when the player closed the chooser
};

// Whether a chooser program is installed.
bool HasFileChooser();
// Blocks until the player has chosen or closed the chooser.
ChosenFile ChoosePictureFile();

}  // namespace App
