#pragma once

#include <cstdint>

namespace Engine {

struct Time {
    static constexpr float fixedDeltaTime = 0.02f;

    float deltaTime = 0.0f;          // scaled seconds of this frame
    float unscaledDeltaTime = 0.0f;  // real seconds of this frame
    double time = 0.0;               // scaled seconds since the world began
    double unscaledTime = 0.0;
    float timeScale = 1.0f;
    int64_t frameCount = 0;  // frames stepped so far; the first frame is 1
    int targetFrameRate = 60;
};

}  // namespace Engine
