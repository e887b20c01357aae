#include <string>

#include "fuzz/FuzzInput.h"
#include "play/record/FinishRecord.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::Quiet();
    try {
        const Data::FinishRecord r =
            Data::FinishRecord::FromJson(std::string(Fuzz::Text(data, size)), "level_1.json");
        // What was read writes back as a record that reads the same.
        const Data::FinishRecord again = Data::FinishRecord::FromJson(r.ToJson(), "again");
        if (again.order != r.order || again.DotCount() != r.DotCount()) __builtin_trap();
    } catch (const Data::RecordError&) {
    }
    return 0;
}
