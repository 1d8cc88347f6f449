#pragma once
// What a contact callback receives: the other collider of the pair and where the two touch.
// Everything here is seen from the object receiving the callback; the pointers are valid
// during the callback only.
#include <glm/glm.hpp>

#include <array>
#include <span>

namespace engine {

class Collider;
class GameObject;
class Rigidbody;

struct ContactPoint {
    glm::vec3 point{0.f};    // world, m (on the other collider's surface)
    glm::vec3 normal{0.f};   // unit, pointing from the other collider towards this one
    float separation = 0.f;  // m; negative while the two overlap
};

struct Collision {
    Collider* collider = nullptr;      // the other collider
    GameObject* gameObject = nullptr;  // its object
    Rigidbody* rigidbody = nullptr;    // its rigid body, or null when it is static
    /// This body's velocity minus the other's, m/s, as they were going into the step that
    /// found the contact (the impact speed on enter).
    glm::vec3 relativeVelocity{0.f};
    std::array<ContactPoint, 4> contacts{};
    int contactCount = 0;

    std::span<const ContactPoint> contactPoints() const {
        return {contacts.data(), static_cast<std::size_t>(contactCount)};
    }
};

}  // namespace engine
