/*
 * Reads the input as a list of colour codes and exports the resulting palette.
 */
#include <nlohmann/json.hpp>

#include "fuzz/FuzzInput.h"
#include "level/palette/ColorData.h"
#include "level/palette/JsonHelper.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::Quiet();
    Data::ColorData palette;
    try {
        palette.colors = Data::JsonHelper::FromJson<Data::ColorCodeHtml>(Fuzz::Text(data, size));
    } catch (const nlohmann::json::exception&) {
        // Text that fails as JSON leaves no palette to export.
        return 0;
    }
    palette.Export();
    return 0;
}
