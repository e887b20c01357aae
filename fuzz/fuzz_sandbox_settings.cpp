/*
 * Reads the input as a settings file; a SandboxSettingsError is an accepted outcome.
 */
#include "app/SandboxServices.h"
#include "fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::Quiet();
    try {
        (void)App::ReadSandboxSettings(Fuzz::AsFile(data, size, "sandbox.json"));
    } catch (const App::SandboxSettingsError&) {
    }
    return 0;
}
