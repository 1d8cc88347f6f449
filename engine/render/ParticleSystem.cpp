/*
 * Keeps a capped list of live particles. simulate() ages and moves them, removes the expired and
 * then emits, so a newcomer stays at the emitter with age 0 until the next call. Emission goes
 * through spawnOne(), which enforces the cap and the positive lifetime that colorOf() and sizeOf()
 * divide by.
 */
#include "engine/render/ParticleSystem.h"

#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>

namespace engine {

ParticleSystem::ParticleSystem() { particles_.reserve(static_cast<std::size_t>(maxParticles_)); }

// Takes the settings but not the live particles, the emission remainder or the random state, so a
// copy starts empty.
ParticleSystem::ParticleSystem(const ParticleSystem& o)
    : Visual(o),
      emissionRate(o.emissionRate),
      lifetime(o.lifetime),
      startSpeed(o.startSpeed),
      spreadAngle(o.spreadAngle),
      startSize(o.startSize),
      endSize(o.endSize),
      startColor(o.startColor),
      endColor(o.endColor),
      gravity(o.gravity),
      emitting(o.emitting),
      maxParticles_(o.maxParticles_) {
    particles_.reserve(static_cast<std::size_t>(maxParticles_));
}

void ParticleSystem::setMaxParticles(int n) {
    maxParticles_ = std::max(n, 0);
    // Cuts from the end of the list, where the newest particles are.
    if (particles_.size() > static_cast<std::size_t>(maxParticles_))
        particles_.resize(static_cast<std::size_t>(maxParticles_));
    particles_.reserve(static_cast<std::size_t>(maxParticles_));
}

void ParticleSystem::emit(int count) {
    for (int i = 0; i < count; ++i) spawnOne();
}

void ParticleSystem::spawnOne() {
    if (particles_.size() >= static_cast<std::size_t>(maxParticles_) || !(lifetime > 0)) return;
    const Transform& t = transform();
    // A direction inside the cone: tilt forward by up to the spread, then spin about forward.
    const float tilt = glm::radians(spreadAngle) * std::sqrt(random_.value());
    const float spin = random_.range(0.f, 6.2831853f);
    const glm::vec3 local{std::sin(tilt) * std::cos(spin), std::sin(tilt) * std::sin(spin), std::cos(tilt)};
    particles_.push_back({t.position(), t.transformDirection(local) * startSpeed, 0.f, lifetime});
}

void ParticleSystem::simulate(float dt) {
    if (!(dt > 0)) return;
    for (Particle& p : particles_) {
        p.age += dt;
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
    if (!emitting) return;
    // Carries fractions of a particle over to the next call: a rate of 20 and dt = 0.08 make 1.6,
    // so one is emitted and 0.6 stays. Particles dropped at the cap are not owed later.
    emitDebt_ += emissionRate * dt;
    const int n = static_cast<int>(emitDebt_);
    emitDebt_ -= static_cast<float>(n);
    emit(n);
}

glm::vec4 ParticleSystem::colorOf(const Particle& p) const {
    return glm::mix(startColor, endColor, std::clamp(p.age / p.lifetime, 0.f, 1.f));
}

float ParticleSystem::sizeOf(const Particle& p) const {
    return startSize + (endSize - startSize) * std::clamp(p.age / p.lifetime, 0.f, 1.f);
}

}  // namespace engine
