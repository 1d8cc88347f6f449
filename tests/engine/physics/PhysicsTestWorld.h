#pragma once
// A small headless world for physics tests: an engine, a ground, and helpers to step it.
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace physics_test {

constexpr float dt = 0.02f;

class PhysicsTestWorld : public ::testing::Test {
protected:
    engine::Engine engine;

    /// Runs `n` fixed steps (one 0.02 s frame each).
    void steps(int n) {
        for (int i = 0; i < n; ++i) engine.frame(dt);
    }
    void seconds(float s) { steps(static_cast<int>(s / dt + 0.5f)); }

    /// A static box whose top face is at `topY`, `size` wide and deep.
    engine::GameObject& ground(float topY = 0.f, float size = 400.f) {
        engine::GameObject& g = engine::GameObject::create("ground");
        g.transform().setPosition({0.f, topY - 0.5f, 0.f});
        g.addComponent<engine::BoxCollider>(glm::vec3(size, 1.f, size));
        return g;
    }

    /// A dynamic box.
    engine::Rigidbody& box(const std::string& name, const glm::vec3& pos, const glm::vec3& size = glm::vec3(1.f),
                           float mass = 1.f) {
        engine::GameObject& o = engine::GameObject::create(name);
        o.transform().setPosition(pos);
        o.addComponent<engine::BoxCollider>(size);
        auto& rb = o.addComponent<engine::Rigidbody>();
        rb.setMass(mass);
        return rb;
    }
};

/// Collects log lines for the lifetime of the object.
class CapturedLog {
public:
    CapturedLog() : capture_([this](const std::string& l) { lines.push_back(l); }) {}
    std::vector<std::string> lines;

private:
    engine::LogCapture capture_;
};

}  // namespace physics_test
