#include "backends/sdl/Presentation.h"

namespace Backend {

Presentation::Presentation(Window& window, Engine::RenderSystem& render,
                           const PresentationOptions& options)
    : window_(window), render_(render), headless_(options.headless) {
    // Nobody sees a headless screen: frames are drawn only for the screenshots that read them.
    render.SetDrawOnDemand(headless_);
    // A window shows a frame again only when it differs from the one on screen.
    render.SetSkipUnchanged(!headless_);
    render.SetDrawChangesOnly(!headless_ && !options.fullFrames);
    gpu_ = !headless_ && options.gpu && window.StartGpu();
    render.SetRecordMain(gpu_);
}

void Presentation::Present() {
    if (headless_) return;
    if (render_.FrameDrawn()) {
        if (gpu_)
            window_.Present(render_.MainList());
        else
            window_.Present(render_.MainCanvas(), render_.ChangedArea());
    } else if (showAgain_) {
        window_.PresentAgain();
    } else {
        return;
    }
    showAgain_ = false;
}

}  // namespace Backend
