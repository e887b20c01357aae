/*
 * Passes the input as a catalogue file to the list reader; reported faults are collected and
 * ignored.
 */
#include "fuzz/FuzzInput.h"
#include "level/data/LevelFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::Quiet();
    std::vector<Data::LevelFault> faults;
    Data::LevelCatalogue::ReadList(Fuzz::AsFile(data, size, "catalogue.json"), faults);
    return 0;
}
