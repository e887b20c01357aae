#include <cstdio>

#include "app/Cli.h"

#if !defined(__EMSCRIPTEN__) && !defined(__SANITIZE_ADDRESS__)
#include <unistd.h>
#define INKDOTS_QUICK_END 1
#endif

int main(int argc, char** argv) {
    const int code = App::RunCli(argc, argv, true);
#ifdef INKDOTS_QUICK_END
    // Everything saved is on disk once the run is over: each value is committed where it is
    // written and the stores are closed. What is left is the libraries' own teardown (the GPU
    // driver's above all), which the system does faster by ending the process. A sanitizer
    // build ends the ordinary way, for its leak check.
    std::fflush(nullptr);
    _exit(code);
#else
    return code;
#endif
}
