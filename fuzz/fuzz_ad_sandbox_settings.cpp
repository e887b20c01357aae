#include <string>

#include "fuzz/FuzzInput.h"
#include "sandbox/SandboxSettings.h"

// The advert part of sandbox.json: errors are listed, never thrown.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::Quiet();
    (void)Sandbox::ParseSandboxSettings(std::string(Fuzz::Text(data, size)), "sandbox.json");
    return 0;
}
