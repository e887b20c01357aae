#include "fuzz/FuzzInput.h"
#include "sandbox/SandboxSettings.h"

// sandbox.json read from a file: faults are listed, never thrown.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::Quiet();
    (void)Sandbox::ReadSandboxSettings(Fuzz::AsFile(data, size, "sandbox.json"), true);
    return 0;
}
