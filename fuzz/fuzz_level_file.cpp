#include "fuzz/FuzzInput.h"
#include "level/data/LevelFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::Quiet();
    std::vector<Data::LevelFault> faults;
    const auto level = Data::LevelFile::Parse(Fuzz::Text(data, size), "fuzz.json", faults);
    // A level that reads must also write out and read back.
    if (level) {
        const std::string again = Data::LevelFile::ToJson(*level, "").dump();
        Data::LevelFile::Parse(again, "again.json", faults);
    }
    for (const Data::LevelFault& f : faults) (void)f.Line();
    return 0;
}
