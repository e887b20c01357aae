#pragma once

#include <vector>

#include "platform/engine/Random.h"
#include "platform/engine/World.h"

namespace Engine {

// A confetti burst: Play() throws `count` coloured quads from the object's world position.
// They fly under gravity, spin (drawn as a flipping quad), fade out over their lifetime and
// are drawn by the render system with the world's sprites at `sortingOrder`.
class ParticleSystem : public Component {
public:
    int count = 200;
    float lifetimeMin = 1.0f;  // seconds
    float lifetimeMax = 2.0f;
    float speedMin = 3.0f;  // world units per second
    float speedMax = 8.0f;
    float angle = 90.0f;    // direction of the burst, degrees from +x
    float spread = 120.0f;  // full cone width, degrees
    float gravity = 9.8f;   // world units per second squared, pulling down
    float drag = 0.5f;      // fraction of speed lost per second
    float sizeMin = 0.08f;  // quad side in world units
    float sizeMax = 0.16f;
    float spinMin = 2.0f;  // flips per second
    float spinMax = 6.0f;
    float fadeStart = 0.6f;  // fraction of life after which alpha falls to 0
    int sortingOrder = 100;
    // Each quad takes one at random; white when empty.
    std::vector<Color> colors;

    // Starts a new burst, replacing what is still in flight.
    void Play();
    void Stop();
    bool IsPlaying() const { return !particles_.empty(); }
    size_t AliveCount() const { return particles_.size(); }

    void Update() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class RenderSystem;
    struct Particle {
        Vec2 position;
        Vec2 velocity;
        float age = 0.0f;
        float lifetime = 1.0f;
        float size = 0.1f;
        float spin = 0.0f;   // radians per second
        float phase = 0.0f;  // radians
        Color color;
    };
    std::vector<Particle> particles_;
    Random random_;  // its own, so bursts never shift the game's random sequence
    bool registered_ = false;
};

}  // namespace Engine
