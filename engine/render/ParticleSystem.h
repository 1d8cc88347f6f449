#pragma once
// Simple billboard particles (dust, sparks, nitro puffs): emitted at the object's position
// in a cone around its forward axis, they fly in world space under gravity and fade from the
// start to the end colour and size over their lifetime. Purely visual: they are simulated
// when a frame is drawn (with the frame's scaled time), so headless runs pay nothing.
#include "engine/core/Random.h"
#include "engine/render/Visual.h"

#include <glm/glm.hpp>

#include <vector>

namespace engine {

class ParticleSystem final : public Visual {
public:
    struct Particle {
        glm::vec3 position;
        glm::vec3 velocity;
        float age;
        float lifetime;
    };

    ParticleSystem();
    ParticleSystem(const ParticleSystem& o);
    Kind visualKind() const override { return Kind::Particles; }

    float emissionRate = 20.f;               // particles per s while emitting
    float lifetime = 1.5f;                   // s
    float startSpeed = 3.f;                  // m/s
    float spreadAngle = 25.f;                // cone half-angle, degrees
    float startSize = 0.4f, endSize = 1.2f;  // m
    glm::vec4 startColor{1.f, 1.f, 1.f, 0.8f}, endColor{1.f, 1.f, 1.f, 0.f};
    glm::vec3 gravity{0.f, -2.f, 0.f};  // m/s^2
    bool emitting = true;

    /// At most this many live at once; extra emissions are dropped.
    void setMaxParticles(int n);
    int maxParticles() const { return maxParticles_; }
    /// Emits `count` at once.
    void emit(int count);
    /// Ages, moves, emits and retires particles; `dt` in s. No allocation.
    void simulate(float dt);
    const std::vector<Particle>& particles() const { return particles_; }
    /// The colour and size a particle has now.
    glm::vec4 colorOf(const Particle& p) const;
    float sizeOf(const Particle& p) const;

private:
    void spawnOne();

    std::vector<Particle> particles_;
    int maxParticles_ = 200;
    float emitDebt_ = 0.f;
    Random random_{0x5eed};
};

}  // namespace engine
