#include <cstdio>

#include "app/Cli.h"

#if !defined(__EMSCRIPTEN__) && !defined(__SANITIZE_ADDRESS__)
#include <unistd.h>
#define INKDOTS_QUICK_END 1
#endif

int main(int argc, char** argv) {
#ifdef INKDOTS_QUICK_END
    // Everything saved is on disk once the run is over: each value is committed where it is
    // written and the stores are closed. What is left is the teardown of the window and of the
    // libraries (the GPU driver's above all), which the system does faster by ending the
    // process.
    const int code = App::RunCli(argc, argv, /*processEndsAfter=*/true);
    std::fflush(nullptr);
    _exit(code);
#else
    // A sanitizer build takes everything down, for its leak check; a page never ends here.
    return App::RunCli(argc, argv);
#endif
}
