// A page has no tracer for the player's own pictures (potrace and libjpeg are not built for
// it): home shows no drawings there.
#ifdef __EMSCRIPTEN__
#include "app/scenes/HomeKit.h"

namespace App::HomeKit {

bool HasOwnDrawings() {
    return false;
}

void BuildDrawings(Engine::World&, Engine::Object&, std::shared_ptr<OwnPlay>) {}

}  // namespace App::HomeKit

#endif  // __EMSCRIPTEN__
