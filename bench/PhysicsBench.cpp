// What one physics step costs in a race: nine two-wheelers riding a closed track mesh of
// 16,000 triangles, each casting five rays a step (two wheels, three look-ahead probes of
// its rider). Reports the median of the fixed-step phase (riders' fixedUpdate, the step and
// its callbacks) and the heap allocations a step makes once warm.
#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "scenes/prefabs/TwoWheeler.h"

#include "AllocationCounter.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <new>
#include <numbers>
#include <vector>

namespace {

constexpr float pi = std::numbers::pi_v<float>;
constexpr float trackRadius = 40.f;  // m, centre line
constexpr float trackWidth = 10.f;
constexpr int segments = 1000;
constexpr int strips = 8;
constexpr int riders = 9;

float trackHeight(float angle) { return 0.5f * std::sin(2.f * angle); }
glm::vec3 centreLine(float angle) {
    return {trackRadius * std::cos(angle), trackHeight(angle), trackRadius * std::sin(angle)};
}

// A closed ring road with two gentle hills.
engine::GameObject& buildTrack() {
    std::vector<glm::vec3> vertices;
    std::vector<std::uint32_t> indices;
    for (int s = 0; s < segments; ++s) {
        const float a = 2.f * pi * s / segments;
        for (int k = 0; k <= strips; ++k) {
            const float r = trackRadius - trackWidth / 2 + trackWidth * k / strips;
            vertices.push_back({r * std::cos(a), trackHeight(a), r * std::sin(a)});
        }
    }
    const std::uint32_t row = strips + 1;
    for (std::uint32_t s = 0; s < segments; ++s) {
        const std::uint32_t next = (s + 1) % segments;
        for (std::uint32_t k = 0; k < strips; ++k) {
            const std::uint32_t a = s * row + k, b = s * row + k + 1, c = next * row + k, d = next * row + k + 1;
            indices.insert(indices.end(), {a, c, b, b, c, d});
        }
    }
    engine::GameObject& track = engine::GameObject::create("track");
    track.addComponent<engine::MeshCollider>(std::move(vertices), std::move(indices));
    return track;
}

// Holds a speed and follows the centre line (pure pursuit), looking ahead with three rays.
class Rider : public engine::Behaviour {
public:
    void start() override {
        body_ = getComponent<engine::Rigidbody>();
        rear_ = transform().find("wheels/coll_rear_wheel")->gameObject().getComponent<engine::WheelCollider>();
        front_ = transform().find("wheels/coll_front_wheel")->gameObject().getComponent<engine::WheelCollider>();
    }
    void fixedUpdate() override {
        const engine::Transform& t = transform();
        const glm::vec3 p = t.position();
        const float speed = glm::dot(body_->velocity(), t.forward());
        rear_->setMotorTorque(std::clamp((8.f - speed) * 60.f, -20.f, 60.f));
        const float angle = std::atan2(p.z, p.x) + 6.f / trackRadius;
        const glm::vec3 local = glm::inverse(t.rotation()) * (centreLine(angle) - p);
        const float curvature = 2.f * local.x / std::max(glm::dot(local, local), 1.f);
        front_->setSteerAngle(glm::degrees(std::atan(1.05f * curvature)));
        engine::RaycastHit hit;
        const glm::vec3 eye = p + t.up() * 1.2f;
        for (const glm::vec3& dir : {t.forward(), t.forward() + t.right(), t.forward() - t.right()})
            seen_ += engine::Physics::raycast(eye, dir - t.up() * 0.2f, 30.f, hit) ? 1 : 0;
    }
    long seen() const { return seen_; }

private:
    engine::Rigidbody* body_ = nullptr;
    engine::WheelCollider* rear_ = nullptr;
    engine::WheelCollider* front_ = nullptr;
    long seen_ = 0;
};

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0 : v[v.size() / 2];
}

void BM_PhysicsStepNineRidersOnATrack(benchmark::State& state) {
    engine::Engine e;
    buildTrack();
    std::vector<engine::GameObject*> bikes;
    for (int i = 0; i < riders; ++i) {
        const float a = 2.f * pi * i / riders;
        const glm::vec3 tangent(-std::sin(a), 0.f, std::cos(a));
        engine::GameObject& bike =
            scenes::buildTwoWheeler(centreLine(a) + glm::vec3(0.f, 0.05f, 0.f), engine::mathf::lookRotation(tangent));
        bike.addComponent<Rider>();
        bikes.push_back(&bike);
    }
    for (int i = 0; i < 300; ++i) e.frame(0.02f);  // settle, get up to speed, warm the pair caches

    std::vector<double> stepMs;
    stepMs.reserve(static_cast<std::size_t>(state.max_iterations));
    const long allocationsBefore = bench::allocationCount();
    for (auto _ : state) {
        e.frame(0.02f);  // one fixed step per 0.02 s frame
        const double ms = e.phaseTimes().ms[engine::PhaseTimes::Fixed];
        stepMs.push_back(ms);
        state.SetIterationTime(ms / 1000.0);
    }
    const long allocationsDuring =
        bench::allocationCount() - allocationsBefore;  // stepMs was reserved: none of its own
    state.counters["median_step_ms"] = median(stepMs);
    state.counters["allocs_per_step"] =
        static_cast<double>(allocationsDuring) / static_cast<double>(state.iterations());
    state.counters["triangles"] = 2.0 * segments * strips;
    state.counters["rays_per_step"] = riders * 5;
    float lowestUp = 1.f, slowest = 100.f;
    for (engine::GameObject* b : bikes) {
        lowestUp = std::min(lowestUp, b->transform().up().y);
        slowest = std::min(slowest, glm::length(b->getComponent<engine::Rigidbody>()->velocity()));
    }
    state.counters["lowest_up_y"] = lowestUp;  // all still riding: near 1
    state.counters["slowest_mps"] = slowest;
}
BENCHMARK(BM_PhysicsStepNineRidersOnATrack)->Iterations(3000)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
