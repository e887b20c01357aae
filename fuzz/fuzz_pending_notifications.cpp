/*
 * Places the input under the file name the reader expects, since Read takes a folder; a
 * runtime_error is an accepted outcome.
 */
#include <stdexcept>

#include "fuzz/FuzzInput.h"
#include "sandbox/notifications/SandboxNotifications.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::Quiet();
    try {
        (void)Sandbox::SandboxNotifications::Read(
            Fuzz::InFolder(data, size, Sandbox::SandboxNotifications::kFileName));
    } catch (const std::runtime_error&) {
    }
    return 0;
}
