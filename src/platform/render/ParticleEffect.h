#pragma once
// ParticleEffect: a simple CPU particle emitter (wood chips, sparkles).
//
// While playing it emits `emissionRate` particles per second of scaled frame time from its
// object's world position, each with a random direction within `spreadDegrees` of the object's
// up axis, then moves them under `gravity` until their lifetime ends. Stop ends emission; the
// living particles finish their flight. The renderer draws the particles as small quads.

#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace turnery {

class ParticleEffect : public Component {
public:
    struct Particle {
        Vector3 position;  ///< world position, scene units
        Vector3 velocity;  ///< scene units per second
        float age;         ///< seconds since emission
    };

    /// Particles emitted per second while playing.
    float emissionRate = 80.0f;
    /// Seconds a particle lives.
    float lifetime = 0.6f;
    /// Initial speed, scene units per second.
    float startSpeed = 6.0f;
    /// Half-angle of the emission cone about the object's up axis, degrees.
    float spreadDegrees = 50.0f;
    /// Acceleration on every particle, scene units per second squared.
    Vector3 gravity{0.0f, -30.0f, 0.0f};
    /// Edge length of a particle's quad, scene units.
    float size = 0.35f;
    Color color{0.85f, 0.68f, 0.45f, 1.0f};
    /// Emission pauses while this many particles live.
    std::size_t maxParticles = 300;

    void Play() { playing_ = true; }
    void Stop() { playing_ = false; }
    bool IsPlaying() const { return playing_; }
    const std::vector<Particle>& Particles() const { return particles_; }

protected:
    void OnFrame() override;

private:
    float RandomUnit();

    std::vector<Particle> particles_;
    bool playing_ = false;
    float emissionDebt_ = 0.0f;
    std::uint32_t randomState_ = 0x9E3779B9u;
};

}  // namespace turnery
