/*
 * Simulates a burst of 2D particles. Play throws away the current set and spawns a new one at the
 * object's world position; Update then ages and moves the particles and drops the expired ones.
 * Enabling and disabling change the registration with RenderSystem and leave the particles alone.
 */
#include "platform/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/render/RenderSystem.h"

namespace Engine {

void ParticleSystem::Play() {
    particles_.clear();
    const Vec3 origin = GetObject().WorldPosition();
    constexpr float kDegrees = std::numbers::pi_v<float> / 180.0f;
    const float lo = std::min(lifetimeMin, lifetimeMax);
    const float hi = std::max(lifetimeMin, lifetimeMax);
    for (int i = 0; i < count; ++i) {
        Particle p;
        p.position = {origin.x, origin.y};
        // Spread is the full width of the cone, centred on angle: angle 90 with spread 40 gives
        // directions from 70 to 110 degrees.
        const float dir = (angle + random_.Range(-0.5f, 0.5f) * spread) * kDegrees;
        const float speed = random_.Range(speedMin, speedMax);
        p.velocity = {std::cos(dir) * speed, std::sin(dir) * speed};
        p.lifetime = std::max(0.01f, random_.Range(lo, hi));
        p.size = random_.Range(sizeMin, sizeMax);
        p.spin = random_.Range(spinMin, spinMax) * std::numbers::pi_v<float> *
                 (random_.Value() < 0.5f ? -1.0f : 1.0f);
        p.phase = random_.Range(0.0f, 2.0f * std::numbers::pi_v<float>);
        p.color =
            colors.empty() ? Color{} : colors[random_.Range(0, static_cast<int>(colors.size()))];
        particles_.push_back(p);
    }
}

void ParticleSystem::Stop() {
    particles_.clear();
}

void ParticleSystem::Update() {
    if (particles_.empty()) return;
    const float dt = GetWorld().GetTime().deltaTime;
    // Clamped at zero so that a long frame stops a particle instead of reversing it: drag 5 with
    // dt 0.3 would give -0.5.
    const float keep = std::max(0.0f, 1.0f - drag * dt);
    for (Particle& p : particles_) {
        p.age += dt;
        p.velocity.y -= gravity * dt;
        p.velocity = p.velocity * keep;
        p.position = p.position + p.velocity * dt;
        p.phase += p.spin * dt;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
}

void ParticleSystem::OnEnable() {
    GetWorld().GetSystem<RenderSystem>().Register(*this);
}

void ParticleSystem::OnDisable() {
    if (auto* system = GetWorld().FindSystem<RenderSystem>()) system->Unregister(*this);
}

}  // namespace Engine
