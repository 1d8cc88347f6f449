#pragma once
// Engine-internal: turns Bullet's contact manifolds into per-collider pairs, compares them
// with the last step's and queues enter / stay / exit events, then delivers them.
//
// Pairs are between objects: keyed by the two colliders' objects (their creation serials),
// so the order of callbacks does not depend on addresses or on Bullet's pair cache, and an
// object with several colliders (a body's compound of boxes) touches or enters another once,
// not once per collider: its events name one of those colliders, with the contact points of
// all of them. Solid contacts and trigger overlaps of the
// same two objects are separate pairs. Buffers are reserved up front and only ever grow.
#include "engine/core/Ref.h"
#include "engine/physics/Collision.h"

#include <array>
#include <cstdint>
#include <vector>

class btDispatcher;

namespace engine {

class Collider;
class Rigidbody;

namespace physics_detail {
struct ColliderProxy;
}

class ContactTracker {
public:
    ContactTracker();

    /// Reads every manifold after a step and queues the events of this step.
    void collect(btDispatcher& dispatcher);
    /// Drops every pair with `proxy` silently (it is leaving the world).
    void forget(const physics_detail::ColliderProxy* proxy);
    /// Delivers the queued events in order, then clears them.
    void dispatch();

private:
    enum class Phase { Enter, Stay, Exit };
    struct Pair {
        std::uint64_t lo = 0, hi = 0;  // object serials; `a`'s object has serial lo
        std::uint32_t seq = 0;         // arrival order, for a stable sort
        physics_detail::ColliderProxy* a = nullptr;
        physics_detail::ColliderProxy* b = nullptr;
        bool trigger = false;
        int count = 0;
        std::array<ContactPoint, 4> points{};  // on b's surface, normals towards a
    };
    struct Event {
        Phase phase = Phase::Enter;
        bool trigger = false;
        Ref<Collider> a, b;
        Ref<Rigidbody> bodyA, bodyB;
        glm::vec3 relativeVelocity{0.f};  // a's minus b's
        int count = 0;
        std::array<ContactPoint, 4> points{};
    };

    /// The order of pairs: by the two objects, solid contacts before trigger overlaps.
    static bool before(const Pair& x, const Pair& y);
    static bool samePair(const Pair& x, const Pair& y);
    void addPoint(physics_detail::ColliderProxy* c0, physics_detail::ColliderProxy* c1, const glm::vec3& pointOn1,
                  const glm::vec3& normalTowards0, float separation);
    void mergeScratch();
    void queue(Phase phase, const Pair& p);
    void deliver(const Event& e, bool sideA);

    std::vector<Pair> scratch_;
    std::vector<Pair> current_;
    std::vector<Pair> previous_;
    std::vector<Event> events_;
};

}  // namespace engine
