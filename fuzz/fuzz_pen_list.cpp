/*
 * Passes the input as a pen list file to its reader.
 */
#include "app/scenes/SharedAssets.h"
#include "fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::Quiet();
    (void)App::ReadPenList(Fuzz::AsFile(data, size, "pens.json"));
    return 0;
}
