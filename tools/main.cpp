/*
 * Hands the command line, without the program name, to Tools::Run and returns its result as exit
 * code.
 */
#include <iostream>
#include <string>
#include <vector>

#include "backends/sdl/ArtAndFonts.h"
#include "tools/Command.h"

int main(int argc, char** argv) {
    const Backend::ArtAndFonts artAndFonts;
    Tools::Context context{std::cout, std::cerr, INKDOTS_CONTENT_DIR};
    return Tools::Run(std::vector<std::string>(argv + 1, argv + argc), context);
}
