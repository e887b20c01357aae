#pragma once

// A file chooser for a picture. On a desktop, zenity or kdialog, whichever is installed, run
// with a fixed argument list (no shell): SDL has none of its own. In a page, the page's own
// file input (FileChooserBrowser.cpp), the chosen file copied into the page's memory.
#include <map>
#include <optional>
#include <string>

namespace App {

struct ChosenFile {
    std::optional<std::string> path;
    // When there is no path, why: a term of the string tables and its values, shown in the
    // player's language; empty when the player closed the chooser.
    std::string why;
    std::map<std::string, std::string> values = {};
};

// Whether a chooser program is installed.
bool HasFileChooser();
// Blocks until the player has chosen or closed the chooser: call it off the frame loop.
ChosenFile ChoosePictureFile();

}  // namespace App
