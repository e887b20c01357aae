#pragma once

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "tools/Command.h"

namespace TestSupport {

// The authoring tool run in-process in a fresh folder of its own under the test output, with
// what it prints kept.
struct AuthorToolRun {
    std::ostringstream out, err;
    std::string dir;

    // `group/name` under the test output, emptied.
    AuthorToolRun(const std::string& group, const std::string& name) {
        dir = std::string(INKDOTS_OUTPUT_DIR) + "/" + group + "/" + name;
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    int Run(std::vector<std::string> args) {
        out.str("");
        err.str("");
        Tools::Context context{out, err, dir};
        return Tools::Run(args, context);
    }
};

}  // namespace TestSupport
