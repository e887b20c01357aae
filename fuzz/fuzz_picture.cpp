#include "fuzz/FuzzInput.h"
#include "tools/image/LineArt.h"
#include "tools/image/Picture.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::Quiet();
    try {
        // Large claims stop at the header check; small pictures are decoded and traced.
        const Photo::Size claimed = Photo::ReadHeader(data, size, "fuzz");
        if (static_cast<long long>(claimed.width) * claimed.height > (1 << 19)) return 0;
        (void)Photo::TraceLineArt(Photo::Decode(data, size, "fuzz"), {});
    } catch (const Photo::PictureError&) {
    }
    return 0;
}
