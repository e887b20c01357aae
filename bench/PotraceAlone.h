#pragma once

// The anchor of the picture importer's figures: potrace alone tracing the picture's ink,
// the bitmap made before the timing starts.
#include <potracelib.h>

#include <vector>

#include "tools/image/LineArt.h"
#include "tools/image/Picture.h"

namespace Bench {

class PotraceAlone {
public:
    explicit PotraceAlone(const Photo::Grey& grey) : param_(potrace_param_default()) {
        const Photo::Ink ink = Photo::Threshold(grey);
        const int bits = 8 * sizeof(potrace_word);
        const int dy = (grey.width + bits - 1) / bits;
        words_.assign(static_cast<size_t>(dy) * grey.height, 0);
        for (int y = 0; y < grey.height; ++y)
            for (int x = 0; x < grey.width; ++x)
                if (ink.At(x, y))
                    words_[static_cast<size_t>(y) * dy + x / bits] |= potrace_word{1}
                                                                      << (bits - 1 - x % bits);
        bitmap_ = {grey.width, grey.height, dy, words_.data()};
    }
    ~PotraceAlone() { potrace_param_free(param_); }
    PotraceAlone(const PotraceAlone&) = delete;
    PotraceAlone& operator=(const PotraceAlone&) = delete;

    // One trace; the number of paths it found.
    int Trace() {
        potrace_state_t* traced = potrace_trace(param_, &bitmap_);
        int paths = 0;
        for (const potrace_path_t* p = traced ? traced->plist : nullptr; p; p = p->next) ++paths;
        potrace_state_free(traced);
        return paths;
    }

private:
    potrace_param_t* param_;
    std::vector<potrace_word> words_;
    potrace_bitmap_t bitmap_{};
};

}  // namespace Bench
