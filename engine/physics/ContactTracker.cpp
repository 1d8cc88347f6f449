/*
 * Turns the contact points of a physics step into enter, stay and exit callbacks. Points gathered
 * in scratch_ are sorted and merged into one entry per pair of objects, then compared with the
 * previous step's list to queue events, which dispatch later delivers to both sides. The pair
 * lists hold raw proxy pointers, so a proxy has to be passed to forget before it is freed. Queued
 * events hold Refs instead, because a callback may destroy objects that later events name.
 */
#include "engine/physics/ContactTracker.h"

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsProxies.h"
#include "engine/physics/Rigidbody.h"

#include <algorithm>

namespace engine {

using physics_detail::BodyProxy;
using physics_detail::ColliderProxy;
using physics_detail::toGlm;

namespace {
constexpr std::size_t reservedPairs = 1024;

// The collider behind one side of a contact point: a compound child by index, or the
// collider that owns the object.
ColliderProxy* colliderOf(const btCollisionObject* o, int childIndex) {
    // The user index tells which proxy type the user pointer holds, so it has to be checked before
    // the cast. A body's collider list must keep the order of its compound's children for the
    // child index to find the right one.
    switch (o->getUserIndex()) {
    case physics_detail::KindBody: {
        auto* body = static_cast<BodyProxy*>(o->getUserPointer());
        if (childIndex < 0 || childIndex >= static_cast<int>(body->colliders.size())) return nullptr;
        return body->colliders[static_cast<std::size_t>(childIndex)];
    }
    case physics_detail::KindCollider: return static_cast<ColliderProxy*>(o->getUserPointer());
    default: return nullptr;
    }
}

// Uses the velocity saved before the step, since the solver has already changed the current one by
// the time contacts are read. A collider without a body counts as still.
glm::vec3 velocityOf(const ColliderProxy* c) { return c->body ? c->body->velocityBeforeStep : glm::vec3(0.f); }

// Calls fn on every live, enabled behaviour of `target` while it stays active and `other`
// stays alive. Walks by index: a callback may add components.
template <typename Fn>
void forEachBehaviour(const Ref<GameObject>& target, const Ref<Collider>& other, Fn&& fn) {
    // Target, activity and component list are read afresh each round, because the callback just
    // made may have destroyed the object, switched it off or reallocated the list.
    for (std::size_t i = 0;; ++i) {
        GameObject* obj = target.get();
        if (!obj || !obj->activeInHierarchy() || !other) return;
        const auto& components = obj->components();
        if (i >= components.size()) return;
        auto* b = dynamic_cast<Behaviour*>(components[i].get());
        if (b && b->alive() && b->enabled()) fn(*b);
    }
}
}  // namespace

// Both the sort and the side-by-side walk in collect depend on this one order. seq is left out so
// that points of the same pair compare as equal.
bool ContactTracker::before(const Pair& x, const Pair& y) {
    if (x.lo != y.lo) return x.lo < y.lo;
    if (x.hi != y.hi) return x.hi < y.hi;
    return x.trigger < y.trigger;
}

bool ContactTracker::samePair(const Pair& x, const Pair& y) {
    return x.lo == y.lo && x.hi == y.hi && x.trigger == y.trigger;
}

ContactTracker::ContactTracker() {
    scratch_.reserve(reservedPairs);
    current_.reserve(reservedPairs);
    previous_.reserve(reservedPairs);
    events_.reserve(reservedPairs);
}

void ContactTracker::collect(btDispatcher& dispatcher) {
    scratch_.clear();
    const int manifolds = dispatcher.getNumManifolds();
    for (int m = 0; m < manifolds; ++m) {
        const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(m);
        const int points = manifold->getNumContacts();
        for (int j = 0; j < points; ++j) {
            const btManifoldPoint& pt = manifold->getContactPoint(j);
            ColliderProxy* c0 = colliderOf(manifold->getBody0(), pt.m_index0);
            ColliderProxy* c1 = colliderOf(manifold->getBody1(), pt.m_index1);
            // Drops points with an unknown side, a collider touching itself, or a proxy whose
            // owner is gone; addPoint dereferences both owners.
            if (!c0 || !c1 || c0 == c1 || !c0->owner || !c1->owner) continue;
            if (c0->trigger && c1->trigger) continue;
            // Bullet also keeps points that are close but not touching. Solid pairs accept those,
            // so their separation may be positive.
            if ((c0->trigger || c1->trigger) && pt.getDistance() >= 0.f) continue;  // a trigger needs real overlap
            addPoint(c0, c1, toGlm(pt.getPositionWorldOnB()), toGlm(pt.m_normalWorldOnB), pt.getDistance());
        }
    }
    mergeScratch();

    // Both lists are sorted by (lo, hi): walk them together.
    std::size_t i = 0, j = 0;
    // With pairs P, Q before and Q, R now, this queues exit P, stay Q, enter R. Stay takes the
    // current entry and so carries fresh points, while exit can only carry those of the last step.
    while (i < previous_.size() || j < current_.size()) {
        const bool takePrevious = j >= current_.size() || (i < previous_.size() && before(previous_[i], current_[j]));
        if (takePrevious) {
            queue(Phase::Exit, previous_[i++]);
        } else if (i < previous_.size() && samePair(previous_[i], current_[j])) {
            queue(Phase::Stay, current_[j++]);
            ++i;
        } else {
            queue(Phase::Enter, current_[j++]);
        }
    }
    // Swapping keeps the capacity of both buffers; the old pairs left in current_ are cleared by
    // the next merge before being read.
    previous_.swap(current_);
}

void ContactTracker::addPoint(ColliderProxy* c0, ColliderProxy* c1, const glm::vec3& pointOn1,
                              const glm::vec3& normalTowards0, float separation) {
    Pair p;
    p.seq = static_cast<std::uint32_t>(scratch_.size());
    p.trigger = c0->trigger || c1->trigger;
    p.count = 1;
    const std::uint64_t k0 = c0->owner->gameObject().serial(), k1 = c1->owner->gameObject().serial();
    // The object with the lower serial becomes side a, whichever way round Bullet reports the
    // pair. Two colliders of one object have equal serials, so their ids decide.
    if (k0 < k1 || (k0 == k1 && c0->id < c1->id)) {
        p.lo = k0, p.hi = k1, p.a = c0, p.b = c1;
        p.points[0] = {pointOn1, normalTowards0, separation};
    } else {
        // Seen from c1: the point on c0's surface, the normal towards c1.
        p.lo = k1, p.hi = k0, p.a = c1, p.b = c0;
        // For normal (0, 1, 0) and separation -0.1, a point at height 0 moves to -0.1 and its
        // normal becomes (0, -1, 0).
        p.points[0] = {pointOn1 + normalTowards0 * separation, -normalTowards0, separation};
    }
    scratch_.push_back(p);
}

void ContactTracker::mergeScratch() {
    // std::sort is not stable, so seq settles ties and the earliest point of a pair stays first.
    // That first point also decides which two colliders the merged pair names.
    std::sort(scratch_.begin(), scratch_.end(),
              [](const Pair& x, const Pair& y) { return before(x, y) || (samePair(x, y) && x.seq < y.seq); });
    current_.clear();
    for (const Pair& p : scratch_) {
        if (!current_.empty() && samePair(current_.back(), p)) {
            Pair& into = current_.back();
            // Points beyond the fourth are dropped: six points on a pair keep the first four to
            // arrive.
            if (into.count < static_cast<int>(into.points.size())) into.points[into.count++] = p.points[0];
        } else {
            current_.push_back(p);
        }
    }
}

// With the pair gone from previous_, the next collect finds nothing to end and queues no exit.
// Events already queued are untouched.
void ContactTracker::forget(const ColliderProxy* proxy) {
    std::erase_if(previous_, [proxy](const Pair& p) { return p.a == proxy || p.b == proxy; });
}

void ContactTracker::queue(Phase phase, const Pair& p) {
    if (!p.a->owner || !p.b->owner) return;
    Event e;
    e.phase = phase;
    e.trigger = p.trigger;
    e.a = p.a->owner;
    e.b = p.b->owner;
    e.bodyA = p.a->body ? p.a->body->owner : nullptr;
    e.bodyB = p.b->body ? p.b->body->owner : nullptr;
    e.relativeVelocity = velocityOf(p.a) - velocityOf(p.b);
    e.count = p.count;
    e.points = p.points;
    events_.push_back(std::move(e));
}

void ContactTracker::dispatch() {
    // A callback may queue nothing here (only a step does), so indices stay valid.
    for (std::size_t i = 0; i < events_.size(); ++i) {
        deliver(events_[i], true);
        deliver(events_[i], false);
    }
    events_.clear();
}

void ContactTracker::deliver(const Event& e, bool sideA) {
    const Ref<Collider>& self = sideA ? e.a : e.b;
    const Ref<Collider>& other = sideA ? e.b : e.a;
    const Ref<Rigidbody>& selfBody = sideA ? e.bodyA : e.bodyB;
    const Ref<Rigidbody>& otherBody = sideA ? e.bodyB : e.bodyA;
    // If either collider died after the event was queued, neither side hears of it.
    if (!self || !other) return;
    // The collider's own object, then its body's object when that is another one.
    const Ref<GameObject> first = &self->gameObject();
    // For a collider on a child object, the child's behaviours are called first, then those of the
    // body's object; a body on the same object must not be told twice.
    const Ref<GameObject> second =
        selfBody && &selfBody->gameObject() != first.get() ? &selfBody->gameObject() : nullptr;

    Collision c;
    // Trigger callbacks receive only the other collider, so the collision is left empty for them.
    if (!e.trigger) {
        c.collider = other.get();
        c.gameObject = &other->gameObject();
        c.rigidbody = otherBody.get();
        c.relativeVelocity = sideA ? e.relativeVelocity : -e.relativeVelocity;
        c.contactCount = e.count;
        for (int k = 0; k < e.count; ++k) {
            const ContactPoint& p = e.points[static_cast<std::size_t>(k)];
            // Stored points lie on b's surface, which is what side a needs; side b gets them moved
            // to a's surface with the normal reversed.
            c.contacts[static_cast<std::size_t>(k)] =
                sideA ? p : ContactPoint{p.point + p.normal * p.separation, -p.normal, p.separation};
        }
    }
    for (const Ref<GameObject>& target : {first, second}) {
        if (!target) continue;
        forEachBehaviour(target, other, [&](Behaviour& b) {
            // forEachBehaviour has just checked that the other collider is alive, so it can be
            // dereferenced for this call.
            Collider& o = *other.get();
            switch (e.phase) {
            case Phase::Enter: e.trigger ? b.onTriggerEnter(o) : b.onCollisionEnter(c); break;
            case Phase::Stay: e.trigger ? b.onTriggerStay(o) : b.onCollisionStay(c); break;
            case Phase::Exit: e.trigger ? b.onTriggerExit(o) : b.onCollisionExit(c); break;
            }
        });
    }
}

}  // namespace engine
