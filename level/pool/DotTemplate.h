#pragma once

#include "platform/engine/World.h"

namespace Pooling {

// The dot: a soft disc sprite and a PoolObject whose colour pulse ping-pongs between the
// given colour and grey, `pulseSeconds` each way (its tween is made on the first pulse).
Engine::Template DotTemplate(float pulseSeconds = 0.5f);

}  // namespace Pooling
