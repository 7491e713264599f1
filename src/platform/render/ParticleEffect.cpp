/*
 * Moves and ages the living particles each frame, then drops the expired and emits new ones, so a
 * new particle first moves on the next frame.
 */
#include "platform/render/ParticleEffect.h"

#include <cmath>

#include "platform/core/Engine.h"

namespace turnery {

float ParticleEffect::RandomUnit() {
    // xorshift32: cheap, deterministic, so replays render the same chips.
    randomState_ ^= randomState_ << 13;
    randomState_ ^= randomState_ >> 17;
    randomState_ ^= randomState_ << 5;
    // The top 24 bits fit a float exactly, so the result is at least 0 and below 1.
    return static_cast<float>(randomState_ >> 8) / static_cast<float>(1u << 24);
}

void ParticleEffect::OnFrame() {
    const float dt = engine().Time().deltaTime;
    for (Particle& p : particles_) {
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
        p.age += dt;
    }
    std::erase_if(particles_, [this](const Particle& p) { return p.age >= lifetime; });

    if (!playing_) {
        emissionDebt_ = 0.0f;
        return;
    }
    // Carries fractions between frames: 80 per second over 0.02 s adds 1.6, so one is emitted and
    // 0.6 waits.
    emissionDebt_ += emissionRate * dt;
    const Vector3 origin = transform().Position();
    const Quaternion rotation = transform().Rotation();
    while (emissionDebt_ >= 1.0f && particles_.size() < maxParticles) {
        emissionDebt_ -= 1.0f;
        const float tilt = glm::radians(spreadDegrees) * RandomUnit();
        const float turn = 6.2831855f * RandomUnit();
        const Vector3 local(std::sin(tilt) * std::cos(turn), std::cos(tilt),
                            std::sin(tilt) * std::sin(turn));
        const float speed = startSpeed * (0.6f + 0.4f * RandomUnit());
        particles_.push_back({origin, rotation * local * speed, 0.0f});
    }
    // Only a full list leaves more than 1; the cap prevents a burst when places free up.
    if (emissionDebt_ > 1.0f) emissionDebt_ = 1.0f;
}

}  // namespace turnery
