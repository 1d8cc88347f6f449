/*
 * Mirrors the scene's rigid bodies, colliders, joints and wheels into a Bullet world, steps it and
 * writes the resulting poses back. Attaching, detaching or changing a component only edits its
 * record and sets structureDirty; syncStructure does the Bullet work later, at the start of a step
 * or a ray cast. A step then runs layers, poses, forces, simulation, write-back and contact
 * collection in that order, and the later stages read record owners unchecked because
 * syncStructure has just removed the ownerless ones. Transform version sums tell the world's own
 * writes from those of game code. Ray casts go either through Bullet's broadphase or through a
 * caller-held list of nearby static colliders.
 */
#include "engine/physics/PhysicsWorld.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ContactTracker.h"
#include "engine/physics/Joint.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsProxies.h"
#include "engine/physics/RayNeighbourhood.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"

#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <algorithm>
#include <cmath>

namespace engine {

using namespace physics_detail;

// The extra 1 per transform makes the depth of the chain count too: versions 4 and 0 sum to 6, and
// losing the parent gives 5 although that parent was at version 0. Sums are compared for equality,
// so unsigned wrap-around does no harm.
unsigned physics_detail::chainVersion(const Transform& t, const Transform* stop) {
    unsigned v = 0;
    for (const Transform* p = &t; p && p != stop; p = p->parent()) v += p->version() + 1;
    return v;
}

namespace {

// In metres. It gives a ray with an infinite maximum distance a finite end point.
constexpr float maxRayLength = 1e5f;

// Contact manifolds and pair algorithms are pooled up front (past the pool Bullet allocates).
// A race's nine bicycles, their ragdolls and the statics round them use a few hundred; the
// default 4096 of each would hold 4 MB for nothing.
constexpr int kContactPool = 1024;

btDefaultCollisionConstructionInfo poolSizes() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = kContactPool;
    info.m_defaultMaxCollisionAlgorithmPoolSize = kContactPool;
    return info;
}

// Layer 31 lands on the sign bit and gives a negative int; the bitwise tests on groups and masks
// still work, since they look at the bit pattern alone.
int layerBit(int layer) { return static_cast<int>(1u << (layer & 31)); }
int layerMask(int layer) { return static_cast<int>(Physics::collisionMask(layer)); }

ColliderProxy* proxyOfShape(const btCollisionShape* s) { return static_cast<ColliderProxy*>(s->getUserPointer()); }

// Compound children on layers that do not collide skip each other, even when some other
// pair of their bodies' children does (the broadphase only sees whole bodies).
bool childShapesCollide(const btCollisionShape* a, const btCollisionShape* b) {
    // A shape's user pointer is set in placeColliders. Bullet hands over bare child shapes here,
    // so that pointer is the way back to the layer; a shape without a record is let through.
    const ColliderProxy* pa = proxyOfShape(a);
    const ColliderProxy* pb = proxyOfShape(b);
    if (!pa || !pb) return true;
    return Physics::layersCollide(pa->layer, pb->layer);
}

// True for a rigid body and for a collider object that rides on one, such as a trigger under a
// moving object. PairFilter uses it to drop pairs in which neither side can move with a body.
bool hasBody(const btCollisionObject* o) {
    if (o->getUserIndex() == KindBody) return true;
    if (o->getUserIndex() == KindCollider)
        return static_cast<const ColliderProxy*>(o->getUserPointer())->body != nullptr;
    return false;
}

// Layers decide through the broadphase groups; static against static never pairs (a static
// trigger lying on the track must not test the track every step).
struct PairFilter : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        // Each side's mask must accept the other side's group. A body without colliders is filed
        // with group 0 and mask 0, so it pairs with nothing.
        if ((p0->m_collisionFilterGroup & p1->m_collisionFilterMask) == 0) return false;
        if ((p1->m_collisionFilterGroup & p0->m_collisionFilterMask) == 0) return false;
        return hasBody(static_cast<const btCollisionObject*>(p0->m_clientObject)) ||
               hasBody(static_cast<const btCollisionObject*>(p1->m_clientObject));
    }
};

// The nearest hit on a non-trigger collider of a layer in the mask, leaving one body out.
struct QueryCallback : btCollisionWorld::ClosestRayResultCallback {
    QueryCallback(const btVector3& from, const btVector3& to, std::uint32_t mask, const btCollisionObject* ignore)
        : ClosestRayResultCallback(from, to), mask_(mask), ignore_(ignore) {
        // Chooses Bullet's GJK convex cast for rays against convex shapes in place of its default
        // sub-simplex one.
        m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
    }

    bool needsCollision(btBroadphaseProxy* p) const override {
        const auto* o = static_cast<const btCollisionObject*>(p->m_clientObject);
        // When no body is to be left out ignore_ is null, which matches no object.
        if (o == ignore_) return false;
        if (o->getUserIndex() == KindCollider) {
            const auto* c = static_cast<const ColliderProxy*>(o->getUserPointer());
            // A record without an owner belongs to a component that has left but is still in
            // Bullet until the next structure sync.
            if (c->trigger || !c->owner) return false;
        } else if (o->getUserIndex() == KindBody) {
            if (!static_cast<const BodyProxy*>(o->getUserPointer())->owner) return false;
        } else {
            return false;
        }
        // A coarse test for bodies, whose group joins the layers of all their children. With
        // children on layers 2 and 4, a mask for layer 4 lets the whole body in, and
        // addSingleResult then sorts out which child was hit.
        return (static_cast<std::uint32_t>(p->m_collisionFilterGroup) & mask_) != 0;
    }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        ColliderProxy* c = nullptr;
        if (r.m_collisionObject->getUserIndex() == KindBody) {
            const auto* body = static_cast<const BodyProxy*>(r.m_collisionObject->getUserPointer());
            // For a compound Bullet reports the child's index in m_triangleIndex. It can be used
            // directly in body->colliders because rebuildBody adds the children in list order.
            const int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
            if (child < 0 || child >= static_cast<int>(body->colliders.size())) return m_closestHitFraction;
            c = body->colliders[static_cast<std::size_t>(child)];
        } else {
            c = static_cast<ColliderProxy*>(r.m_collisionObject->getUserPointer());
        }
        // Returning the fraction unchanged discards the hit without shortening the ray, so a
        // wanted collider behind this one can still be found.
        if (!c->owner || (mask_ >> (c->layer & 31) & 1u) == 0) return m_closestHitFraction;
        // Bullet reports a hit only if it is no farther than the closest so far, so the collider
        // stored last is the one the final fraction and normal belong to.
        hitCollider = c;
        return ClosestRayResultCallback::addSingleResult(r, normalInWorldSpace);
    }

    ColliderProxy* hitCollider = nullptr;

private:
    std::uint32_t mask_;
    const btCollisionObject* ignore_;
};

struct WorldPose {
    glm::vec3 position;
    glm::quat rotation;
};

// Where a collider's shape sits in the world: its object's pose plus its centre offset.
WorldPose colliderPose(const Collider& c) {
    const Transform& t = c.transform();
    const glm::quat rot = t.rotation();
    // The centre offset is scaled, then turned with the object: a centre of (0, 1, 0) on an object
    // scaled by 2 puts the shape 2 m along the object's own up axis.
    return {t.position() + rot * (c.center() * t.lossyScale()), rot};
}

// The body frame sits at the centre of mass, turned with the object.
btTransform bodyFrame(const Transform& t, const glm::vec3& com) {
    const glm::quat rot = t.rotation();
    return toBt(t.position() + rot * com, rot);
}

// Bullet takes a body's inertia as three values along its frame's axes, so the off-diagonal terms
// are dropped.
glm::vec3 diagonalOf(const glm::mat3& m) { return {m[0][0], m[1][1], m[2][2]}; }

// The shortest turn taking unit vector `from` to unit vector `to`.
glm::quat rotationFromTo(const glm::vec3& from, const glm::vec3& to) {
    const float c = glm::dot(from, to);
    // Parallel vectors have a zero cross product that cannot be normalised, hence the two special
    // cases. The cut-offs also keep acos within its domain.
    if (c > 0.99999f) return {1, 0, 0, 0};
    if (c < -0.99999f) {
        glm::vec3 side = glm::cross(from, glm::vec3(0, 1, 0));
        // For opposite vectors any axis at right angles will do. Y is tried first; if `from`
        // itself runs along Y that product vanishes, and X takes its place.
        if (glm::dot(side, side) < 1e-6f) side = glm::cross(from, glm::vec3(1, 0, 0));
        return glm::angleAxis(glm::pi<float>(), glm::normalize(side));
    }
    return glm::angleAxis(std::acos(c), glm::normalize(glm::cross(from, to)));
}

}  // namespace

// ---------------------------------------------------------------------------------------

struct PhysicsWorld::Impl {
    // Records first: they must outlive Bullet's world, which touches its objects as it goes.
    std::vector<std::unique_ptr<BodyProxy>> bodies;
    std::vector<std::unique_ptr<ColliderProxy>> colliders;
    std::vector<std::unique_ptr<ColliderProxy>> spareColliders;  // records of colliders that left, for reuse
    std::vector<WheelCollider*> wheels;
    std::vector<std::unique_ptr<JointProxy>> joints;
    // A pair of bodies that game code wants to pass through each other. The Bullet pointers are
    // kept apart from the Refs because a rigid body may have left, losing its record pointer,
    // while its Bullet body still exists and must be undone.
    struct IgnoredPair {
        Ref<Rigidbody> a, b;
        btRigidBody* applied[2] = {nullptr, nullptr};  // the Bullet bodies told to ignore each other
    };
    std::vector<IgnoredPair> ignored;
    // Shared by bodies and colliders. A component that leaves and returns gets a new, higher id.
    std::uint64_t nextId = 1;
    bool structureDirty = false;
    // Grows whenever a static collider may have come, gone or moved: RayNeighbourhoods
    // gathered before then gather again.
    std::uint64_t staticEpoch = 1;
    // Who gathered a RayNeighbourhood: held weakly there, so a world made later at the same
    // address is never taken for this one.
    std::shared_ptr<const void> identity = std::make_shared<int>(0);
    // What moves, which every near cast tests: the bodies and the colliders riding on them.
    std::vector<btCollisionObject*> moving;
    // The value ~0u matches no revision the matrix starts with, so the first syncLayers files
    // everything anew.
    std::uint32_t matrixRevision = ~0u;
    ContactTracker contacts;

    btDefaultCollisionConfiguration config{poolSizes()};
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    PairFilter filter;

    Impl() {
        world.setGravity(toBt(Physics::gravity()));
        world.getPairCache()->setOverlapFilterCallback(&filter);
        // Bullet now refreshes bounds by itself for active objects only. Static objects are put to
        // sleep in placeAsObject, so whoever moves one must call updateSingleAabb, as syncPoses
        // does.
        world.setForceUpdateAllAabbs(false);
        // These hooks are Bullet globals, shared by all worlds in the process. Setting them again
        // is harmless because each world installs the same stateless function.
        gCompoundChildShapePairCallback = childShapesCollide;
        gCompoundCompoundChildShapePairCallback = childShapesCollide;
        bodies.reserve(64);
        colliders.reserve(256);
        spareColliders.reserve(64);
        moving.reserve(128);
        wheels.reserve(64);
    }

    ~Impl() {
        // Constraints refer to Bullet bodies, so they go before the bodies are taken out.
        unlinkJoints();
        for (auto& j : joints)
            if (j->owner) {
                // Components can outlive the world. Clearing their back pointers keeps a later
                // detach or query on them from reaching freed records.
                j->owner->proxy_ = nullptr;
                j->owner->world_ = nullptr;
            }
        for (auto& c : colliders) {
            if (c->objectInWorld) world.removeCollisionObject(c->object.get());
            if (c->owner) {
                c->owner->proxy_ = nullptr;
                c->owner->world_ = nullptr;
            }
        }
        for (auto& b : bodies) {
            if (b->inWorld) world.removeRigidBody(b->body.get());
            if (b->owner) {
                b->owner->proxy_ = nullptr;
                b->owner->world_ = nullptr;
            }
        }
        for (WheelCollider* w : wheels) {
            w->world_ = nullptr;
            w->body_.reset();
        }
    }

    // --- structure ---------------------------------------------------------------------

    void syncStructure();
    void listMoving();
    static const btCollisionObject* ignoredBody(const Rigidbody* ignore) {
        return ignore && ignore->proxy_ ? ignore->proxy_->body.get() : nullptr;
    }
    // Fills the neighbourhood with the static, non-trigger colliders near the box from lo to hi.
    void gatherStatics(RayNeighbourhood& near, const btVector3& lo, const btVector3& hi);
    void castNear(QueryCallback& cb, const btVector3& from, const btVector3& to, RayNeighbourhood& near);
    void unlinkJoints();
    void linkJoints();
    void clearIgnores();
    void applyIgnores();
    bool frameJoint(JointProxy& j);
    void dropDeadBodies();
    void dropDeadColliders();
    void placeColliders();
    void unplace(ColliderProxy& c);
    void placeAsObject(ColliderProxy& c, BodyProxy* body);
    void placeInBody(ColliderProxy& c, BodyProxy& body);
    void rebuildBody(BodyProxy& b);
    void computeMassProperties(BodyProxy& b);
    void assignWheels();
    BodyProxy* bodyAbove(const GameObject& obj) const;
    void refileBody(BodyProxy& b);
    void refileObject(ColliderProxy& c);

    // --- per step ----------------------------------------------------------------------

    void syncLayers();
    void syncPoses();
    void prepareBodies(float dt, PhysicsWorld& self);
    void writeBackPoses();
};

BodyProxy* PhysicsWorld::Impl::bodyAbove(const GameObject& obj) const {
    // The search starts at the object itself, so a collider beside a Rigidbody belongs to it, and
    // otherwise the nearest ancestor wins. A Rigidbody without a live record is passed over and
    // the search goes on upwards.
    for (const Transform* t = &obj.transform(); t; t = t->parent()) {
        for (const auto& comp : t->gameObject().components()) {
            auto* rb = dynamic_cast<Rigidbody*>(comp.get());
            if (rb && rb->alive() && rb->proxy_ && rb->proxy_->owner) return rb->proxy_;
        }
    }
    return nullptr;
}

// Order matters throughout. Dead bodies go first, handing their colliders back to be placed again;
// placing colliders marks bodies dirty, so the rebuild comes after it; joints need bodies that are
// in the world with a settled centre of mass. listMoving runs last because the steps before it
// create and free Bullet objects.
void PhysicsWorld::Impl::syncStructure() {
    if (!structureDirty) return;
    structureDirty = false;
    // Constraints and ignore lists hold Bullet bodies: they come off before any body changes
    // and go back on the bodies as rebuilt.
    unlinkJoints();
    clearIgnores();
    dropDeadBodies();
    dropDeadColliders();
    placeColliders();
    for (auto& b : bodies)
        if (b->dirty) rebuildBody(*b);
    assignWheels();
    linkJoints();
    applyIgnores();
    listMoving();
    // Neighbourhoods gathered earlier hold raw pointers to objects that may just have been freed.
    // The new epoch makes castNear gather again before it touches them.
    ++staticEpoch;
}

void PhysicsWorld::Impl::listMoving() {
    moving.clear();
    for (auto& b : bodies)
        if (b->inWorld) moving.push_back(b->body.get());
    // Objects with a body here are triggers: solid colliders under a body live inside its compound
    // and have no object of their own.
    for (auto& c : colliders)
        if (c->objectInWorld && c->body) moving.push_back(c->object.get());
}

void PhysicsWorld::Impl::unlinkJoints() {
    for (auto& j : joints) {
        // The world must let go of a constraint before it is freed. The record stays, with its
        // frames, so that linkJoints can build a new constraint from it.
        if (j->constraint) world.removeConstraint(j->constraint.get());
        j->constraint.reset();
        j->a = j->b = nullptr;
    }
    // With the constraints gone, the records of joints that have left can be freed. This also lets
    // linkJoints use the owner without a check.
    std::erase_if(joints, [](const std::unique_ptr<JointProxy>& j) { return !j->owner; });
}

// The joint's frame in both objects' spaces, from where they stand now.
bool PhysicsWorld::Impl::frameJoint(JointProxy& j) {
    const Joint& joint = *j.owner;
    const Rigidbody* own = joint.gameObject().getComponent<Rigidbody>();
    const Rigidbody* other = joint.connectedBody.get();
    if (!own || !other) return false;
    const Transform& ta = own->transform();
    const Transform& tb = other->transform();
    // The anchor and axis are given in the space of the joint's own object. They go through world
    // space so both bodies can describe the same point and direction in their own terms.
    const glm::vec3 anchor = ta.transformPoint(joint.anchor);
    const glm::vec3 axis = glm::normalize(ta.transformDirection(joint.axis));
    // Bullet twists a cone-twist joint about its frame's x axis and turns a hinge about its
    // frame's z axis: each gets a basis with that axis along `axis`.
    const glm::vec3 along = joint.kind == Joint::Kind::Hinge ? glm::vec3(0, 0, 1) : glm::vec3(1, 0, 0);
    const glm::quat world = rotationFromTo(along, axis);
    j.originA = ta.inverseTransformPoint(anchor);
    j.originB = tb.inverseTransformPoint(anchor);
    // Turning each basis by its body's present rotation gives back the same world frame, so the
    // joint's angles read zero in this pose and its limits are measured from it.
    j.basisA = glm::inverse(ta.rotation()) * world;
    j.basisB = glm::inverse(tb.rotation()) * world;
    // Set once per record: relinking after a structure change reuses these frames, so the rest
    // pose does not drift to wherever the bodies happen to stand then.
    j.framed = true;
    return true;
}

void PhysicsWorld::Impl::linkJoints() {
    for (auto& jp : joints) {
        JointProxy& j = *jp;
        const Joint& joint = *j.owner;
        const Rigidbody* own = joint.gameObject().getComponent<Rigidbody>();
        const Rigidbody* other = joint.connectedBody.get();
        BodyProxy* a = own ? own->proxy_ : nullptr;
        BodyProxy* b = other ? other->proxy_ : nullptr;
        // A joint that lacks a usable body at either end, or that connects a body to itself, is
        // left unlinked. Its record stays, and the next structure sync tries again.
        if (!a || !b || a == b || !a->inWorld || !b->inWorld || !a->owner || !b->owner) continue;
        if (!j.framed && !frameJoint(j)) continue;
        // Frames relative to each body's centre of mass, where Bullet's body frame sits.
        const btTransform fa = toBt(j.originA - a->centerOfMass, j.basisA);
        const btTransform fb = toBt(j.originB - b->centerOfMass, j.basisB);
        if (joint.kind == Joint::Kind::Hinge) {
            auto hinge = std::make_unique<btHingeConstraint>(*a->body, *b->body, fa, fb);
            hinge->setLimit(glm::radians(joint.lowAngle), glm::radians(joint.highAngle));
            j.constraint = std::move(hinge);
        } else {
            auto cone = std::make_unique<btConeTwistConstraint>(*a->body, *b->body, fa, fb);
            cone->setLimit(glm::radians(joint.swingSpan1), glm::radians(joint.swingSpan2),
                           glm::radians(joint.twistSpan));
            j.constraint = std::move(cone);
        }
        j.a = a;
        j.b = b;
        world.addConstraint(j.constraint.get(), true);  // linked bodies do not collide
    }
}

void PhysicsWorld::Impl::clearIgnores() {
    for (IgnoredPair& p : ignored) {
        // Works on the stored Bullet bodies, not on the current records, and so must run before
        // dropDeadBodies frees any of them.
        if (p.applied[0] && p.applied[1]) {
            p.applied[0]->setIgnoreCollisionCheck(p.applied[1], false);
            p.applied[1]->setIgnoreCollisionCheck(p.applied[0], false);
        }
        p.applied[0] = p.applied[1] = nullptr;
    }
    // Pairs with an empty Ref are dropped here, which is what allows applyIgnores to follow both
    // Refs unchecked.
    std::erase_if(ignored, [](const IgnoredPair& p) { return !p.a || !p.b; });
}

void PhysicsWorld::Impl::applyIgnores() {
    for (IgnoredPair& p : ignored) {
        BodyProxy* a = p.a->proxy_;
        BodyProxy* b = p.b->proxy_;
        // A body that is out of the world just now leaves the pair waiting; attaching it again
        // dirties the structure and brings the pair back here.
        if (!a || !b || !a->body || !b->body) continue;
        a->body->setIgnoreCollisionCheck(b->body.get(), true);
        b->body->setIgnoreCollisionCheck(a->body.get(), true);
        p.applied[0] = a->body.get();
        p.applied[1] = b->body.get();
    }
}

void PhysicsWorld::Impl::dropDeadBodies() {
    std::erase_if(bodies, [&](std::unique_ptr<BodyProxy>& b) {
        if (b->owner) return false;
        if (b->inWorld) world.removeRigidBody(b->body.get());
        // The children lose their pointer to this record before it is freed. They keep their
        // shapes, so placeColliders sees a shape without a place and files it under another body
        // or as a static object, with no rebuild of the shape.
        for (ColliderProxy* c : b->colliders) {
            c->body = nullptr;
            c->childIndex = -1;
            c->placed = false;
        }
        for (auto& c : colliders)
            if (c->body == b.get()) unplace(*c);  // triggers riding on it
        return true;
    });
}

// A collider that leaves and comes back (a copy put away and woken again) finds its old
// record, or another one, kept: coming back allocates no record.
void PhysicsWorld::Impl::dropDeadColliders() {
    for (auto& c : colliders) {
        if (c->owner) continue;
        unplace(*c);
        // The record may be handed to another collider at the same address, so the contact tracker
        // must not go on knowing it under the old identity.
        contacts.forget(c.get());
        // Spares are kept only while the reserved room lasts, so the push_back below does not
        // reallocate. Beyond that the record is freed, leaving a null entry for the erase at the
        // end.
        if (spareColliders.size() == spareColliders.capacity()) {
            c.reset();
            continue;
        }
        c->shape.shape.reset();  // before the arrays it may view
        *c = ColliderProxy{};
        spareColliders.push_back(std::move(c));
    }
    std::erase_if(colliders, [](const std::unique_ptr<ColliderProxy>& c) { return !c; });
}

// Takes a collider out of wherever it sits and may be called when it sits nowhere. The object
// leaves Bullet's world before it is freed.
void PhysicsWorld::Impl::unplace(ColliderProxy& c) {
    if (c.objectInWorld) world.removeCollisionObject(c.object.get());
    c.objectInWorld = false;
    c.object.reset();
    // A child index tells a compound child from a trigger that merely rides on the body. The
    // Bullet compound still points at the shape until rebuildBody empties it, so marking the body
    // dirty is what keeps a freed shape from being used.
    if (c.body && c.childIndex >= 0) {
        std::erase(c.body->colliders, &c);
        c.body->dirty = true;
    }
    c.body = nullptr;
    c.childIndex = -1;
    c.placed = false;
}

void PhysicsWorld::Impl::placeColliders() {
    for (auto& cp : colliders) {
        ColliderProxy& c = *cp;
        Collider& owner = *c.owner;
        BodyProxy* body = bodyAbove(owner.gameObject());
        if (body && owner.staticOnly()) {
            // True the first time under this body. Later syncs find the same body remembered and
            // no shape, and stay quiet.
            if (c.body != body || c.shape.shape)
                logf("MeshCollider: \"{}\" is under a rigid body; a mesh can only be static, so it stays inert",
                     owner.name());
            unplace(c);
            c.shape = {};
            c.shapeDirty = true;  // rebuilt if it ever leaves the body
            c.body = body;        // remembered, so the refusal is said once
            continue;
        }
        const bool trigger = owner.isTrigger();
        // A collider is placed again when its shape is stale, its trigger flag flipped, its body
        // changed, or it lost its place while its shape is still good, as happens when its body
        // left. The rest are skipped, which keeps a structure change cheap for colliders it does
        // not touch.
        const bool moved = c.shapeDirty || trigger != c.trigger || body != c.body || (!c.placed && c.shape.shape);
        if (!moved) continue;
        unplace(c);
        c.trigger = trigger;
        c.layer = owner.gameObject().layer();
        if (c.shapeDirty) {
            // Safe to free at this point because unplace has just removed the object that used the
            // old shape.
            c.shape = {};
            // The world scale is built into the shape here. The user pointer leads from a bare
            // shape back to its record, for the layer test between children.
            if (owner.buildShape(owner.transform().lossyScale(), c.shape)) c.shape.shape->setUserPointer(&c);
            c.shapeDirty = false;
        }
        // The dirty flag is already cleared, so a refused shape is not built again until
        // shapeChanged marks it.
        if (!c.shape.shape) continue;  // refused: inert
        // Bullet's no-contact-response flag belongs to a whole object, so a trigger cannot be one
        // child among solid ones. It becomes an object of its own that follows the body.
        if (body && !trigger) placeInBody(c, *body);
        else placeAsObject(c, body);
    }
}

void PhysicsWorld::Impl::placeAsObject(ColliderProxy& c, BodyProxy* body) {
    c.object = std::make_unique<btCollisionObject>();
    btCollisionObject& o = *c.object;
    o.setCollisionShape(c.shape.shape.get());
    o.setUserIndex(KindCollider);
    o.setUserPointer(&c);
    int flags = body ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    if (c.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    o.setCollisionFlags(flags);
    // Things that move keep testing; static things wait for something to come to them.
    o.forceActivationState(body ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    const WorldPose pose = colliderPose(*c.owner);
    o.setWorldTransform(toBt(pose.position, pose.rotation));
    o.setInterpolationWorldTransform(o.getWorldTransform());
    c.body = body;
    // The sum runs up to the root, so for a trigger under a body a move of the body counts as
    // well, and syncPoses brings the trigger along. Compound children stop the sum at their body
    // instead.
    c.seenVersion = chainVersion(c.owner->transform());
    world.addCollisionObject(&o, layerBit(c.layer), layerMask(c.layer));
    c.objectInWorld = true;
    c.placed = true;
}

void PhysicsWorld::Impl::placeInBody(ColliderProxy& c, BodyProxy& body) {
    c.body = &body;
    // Keeps the list sorted by id: with 3 and 9 present, id 5 goes between them. The child order
    // in the compound thus depends on attach order alone. The shape itself enters the compound in
    // rebuildBody.
    auto at = std::upper_bound(body.colliders.begin(), body.colliders.end(), c.id,
                               [](std::uint64_t id, const ColliderProxy* p) { return id < p->id; });
    body.colliders.insert(at, &c);
    body.dirty = true;
    c.placed = true;
}

// Treats the body as having one uniform density, so each collider's share of the mass follows its
// volume. For example, volumes 1 and 3 at x = 0 and x = 4 put the centre at x = 3, and a mass of 8
// kg splits into 2 kg and 6 kg.
void PhysicsWorld::Impl::computeMassProperties(BodyProxy& b) {
    Rigidbody& rb = *b.owner;
    const Transform& t = rb.transform();
    const glm::quat inv = glm::inverse(t.rotation());
    const glm::vec3 origin = t.position();
    // Child poses in the object's frame.
    float volume = 0.f;
    glm::vec3 centroid(0.f);
    for (ColliderProxy* c : b.colliders) {
        const WorldPose p = colliderPose(*c->owner);
        volume += c->shape.volume;
        centroid += c->shape.volume * (inv * (p.position - origin));
    }
    const glm::vec3 autoCom = volume > 0.f ? centroid / volume : glm::vec3(0.f);
    glm::mat3 inertia(0.f);
    for (ColliderProxy* c : b.colliders) {
        // Without any volume there is nothing to share the mass by, and the division below would
        // be by zero.
        if (volume <= 0.f) break;
        const WorldPose p = colliderPose(*c->owner);
        const float m = rb.mass_ * c->shape.volume / volume;
        btVector3 local;
        c->shape.shape->calculateLocalInertia(m, local);
        const glm::mat3 r = glm::mat3_cast(inv * p.rotation);
        // Offset from the common centre, for the parallel axis term. In the example above the
        // offsets are -3 and 1, which add 2 * 9 + 6 * 1 = 24 kg m² about both y and z to the
        // colliders' own inertia.
        const glm::vec3 d = inv * (p.position - origin) - autoCom;
        inertia += r * glm::mat3(glm::vec3(local.x(), 0, 0), glm::vec3(0, local.y(), 0), glm::vec3(0, 0, local.z())) *
                       glm::transpose(r) +
                   m * (glm::dot(d, d) * glm::mat3(1.f) - glm::outerProduct(d, d));
    }
    // The floor keeps the inverse inertia finite for very small or light bodies. With no volume
    // the body gets mass / 6 on each axis, the inertia of a solid cube with 1 m sides.
    rb.autoInertia_ = volume > 0.f ? glm::max(diagonalOf(inertia), glm::vec3(1e-6f)) : glm::vec3(rb.mass_ / 6.f);
    // A centre set by game code wins over the computed one.
    b.centerOfMass = rb.hasCenterOfMass_ ? rb.centerOfMass_ : autoCom;
}

void PhysicsWorld::Impl::rebuildBody(BodyProxy& b) {
    Rigidbody& rb = *b.owner;
    // The body leaves the world before its shape and mass change, and goes back at the end so that
    // its filter bits are taken afresh.
    if (b.inWorld) world.removeRigidBody(b.body.get());
    b.inWorld = false;
    // Must come before the children are added, because their offsets are measured from the centre
    // of mass it sets.
    computeMassProperties(b);

    // Built without a dynamic tree over its children, with room for four to begin with.
    if (!b.compound) b.compound = std::make_unique<btCompoundShape>(false, 4);
    while (b.compound->getNumChildShapes() > 0)
        b.compound->removeChildShapeByIndex(b.compound->getNumChildShapes() - 1);
    const Transform& t = rb.transform();
    const glm::quat inv = glm::inverse(t.rotation());
    int group = 0, mask = 0;
    for (std::size_t i = 0; i < b.colliders.size(); ++i) {
        ColliderProxy& c = *b.colliders[i];
        const WorldPose p = colliderPose(*c.owner);
        b.compound->addChildShape(toBt(inv * (p.position - t.position()) - b.centerOfMass, inv * p.rotation),
                                  c.shape.shape.get());
        c.childIndex = static_cast<int>(i);
        // Stops at the body's own transform, so that only a move relative to the body counts as a
        // child move.
        c.seenVersion = chainVersion(c.owner->transform(), &t);
        group |= layerBit(c.layer);
        mask |= layerMask(c.layer);
    }
    btCollisionShape* shape = b.compound.get();
    if (b.colliders.empty()) {
        if (!b.empty) b.empty = std::make_unique<btEmptyShape>();
        shape = b.empty.get();
    }
    b.group = group;
    b.mask = mask;

    // Bullet reads a mass of zero as infinite, which is what keeps a kinematic body from being
    // pushed.
    const float mass = rb.kinematic_ ? 0.f : rb.mass_;
    const glm::vec3 inertia = rb.kinematic_ ? glm::vec3(0.f) : rb.inertiaTensor();
    // The Bullet body is created once and kept through later rebuilds, so its velocity carries
    // over. The velocities stored in the component are used at creation alone; detach saved them
    // there if the body had been in a world before.
    if (!b.body) {
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, toBt(inertia));
        b.body = std::make_unique<btRigidBody>(info);
        b.body->setUserIndex(KindBody);
        b.body->setUserPointer(&b);
        b.body->setLinearVelocity(toBt(rb.velocity_));
        b.body->setAngularVelocity(toBt(rb.angularVelocity_));
    } else {
        b.body->setCollisionShape(shape);
        b.body->setMassProps(mass, toBt(inertia));
    }
    btRigidBody& body = *b.body;
    // Bullet's own damping stays off, because prepareBodies applies the drag. The zero thresholds
    // and the activation state below keep the body from falling asleep.
    body.setDamping(0.f, 0.f);
    body.setSleepingThresholds(0.f, 0.f);
    body.forceActivationState(DISABLE_DEACTIVATION);
    // Must follow setMassProps, which marks a body of zero mass as static; writing the flags whole
    // replaces that with kinematic.
    body.setCollisionFlags(rb.kinematic_ ? btCollisionObject::CF_KINEMATIC_OBJECT : 0);
    const unsigned k = rb.constraints_;
    body.setLinearFactor(btVector3(k & Rigidbody::FreezePositionX ? 0.f : 1.f,
                                   k & Rigidbody::FreezePositionY ? 0.f : 1.f,
                                   k & Rigidbody::FreezePositionZ ? 0.f : 1.f));
    body.setAngularFactor(btVector3(k & Rigidbody::FreezeRotationX ? 0.f : 1.f,
                                    k & Rigidbody::FreezeRotationY ? 0.f : 1.f,
                                    k & Rigidbody::FreezeRotationZ ? 0.f : 1.f));
    if (rb.useGravity_) body.setFlags(body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
    else body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    body.setWorldTransform(bodyFrame(t, b.centerOfMass));
    body.setInterpolationWorldTransform(body.getWorldTransform());
    // The world-space inertia depends on the orientation, so it is refreshed after the transform
    // is set.
    body.updateInertiaTensor();
    world.addRigidBody(&body, group, mask);
    // addRigidBody sets the world's gravity; a body without gravity gets none.
    body.setGravity(rb.useGravity_ && !rb.kinematic_ ? toBt(Physics::gravity()) : btVector3(0, 0, 0));
    b.inWorld = true;
    b.dirty = false;
    // Marks the present pose as known, so that the next syncPoses does not take it for a move by
    // game code.
    b.seenVersion = chainVersion(t);
    // Previous and current pose start out equal, so the rebuild shows no travel from an older
    // pose.
    b.prevPosition = b.curPosition = t.position();
    b.prevRotation = b.curRotation = t.rotation();
}

// Rebuilds the wheel lists from nothing. A wheel with no body above it gets a null body and
// appears in no list.
void PhysicsWorld::Impl::assignWheels() {
    for (auto& b : bodies) b->wheels.clear();
    for (WheelCollider* w : wheels) {
        BodyProxy* b = bodyAbove(w->gameObject());
        w->body_ = b ? b->owner : nullptr;
        if (b) b->wheels.push_back(w);
    }
}

// --- layers ------------------------------------------------------------------------------

void PhysicsWorld::Impl::refileObject(ColliderProxy& c) {
    if (!c.objectInWorld) return;
    // Bullet copies group and mask into its broadphase proxy when an object is added, so taking it
    // out and adding it again is what applies new ones.
    world.removeCollisionObject(c.object.get());
    world.addCollisionObject(c.object.get(), layerBit(c.layer), layerMask(c.layer));
}

void PhysicsWorld::Impl::refileBody(BodyProxy& b) {
    if (!b.inWorld) return;
    int group = 0, mask = 0;
    for (const ColliderProxy* c : b.colliders) {
        group |= layerBit(c->layer);
        mask |= layerMask(c->layer);
    }
    b.group = group;
    b.mask = mask;
    btRigidBody& body = *b.body;
    // addRigidBody may overwrite the body's gravity with the world's, so the body's own value is
    // saved and put back, and a body without gravity stays that way.
    const btVector3 gravity = body.getGravity();
    world.removeRigidBody(&body);
    world.addRigidBody(&body, group, mask);
    body.setGravity(gravity);
}

// Polls the layers once per step, since no call tells the world of a change. The first loop covers
// compound children, whose layers shape the filter of the whole body; the second covers colliders
// with an object of their own.
void PhysicsWorld::Impl::syncLayers() {
    const std::uint32_t revision = Physics::matrixRevision();
    const bool matrixChanged = revision != matrixRevision;
    matrixRevision = revision;
    for (auto& b : bodies) {
        bool changed = matrixChanged;
        for (ColliderProxy* c : b->colliders) {
            const int layer = c->owner->gameObject().layer();
            changed = changed || layer != c->layer;
            c->layer = layer;
        }
        if (changed) refileBody(*b);
    }
    for (auto& c : colliders) {
        if (!c->objectInWorld) continue;
        const int layer = c->owner->gameObject().layer();
        if (layer == c->layer && !matrixChanged) continue;
        c->layer = layer;
        refileObject(*c);
        ++staticEpoch;
    }
}

// --- poses -------------------------------------------------------------------------------

void PhysicsWorld::Impl::syncPoses() {
    for (auto& bp : bodies) {
        BodyProxy& b = *bp;
        if (!b.inWorld) continue;
        const Transform& t = b.owner->transform();
        const unsigned version = chainVersion(t);
        // writeBackPoses records the version after its own write, so a difference here means that
        // something else has moved the object or one of its ancestors.
        if (version != b.seenVersion) {
            // Stored even when the pose is then refused, so one bad write logs one line and not
            // one per step.
            b.seenVersion = version;
            const glm::vec3 pos = t.position();
            const glm::quat rot = t.rotation();
            if (!finite(pos) || !finite(rot)) {
                logf("Rigidbody: \"{}\" was moved to a non-finite pose; it stays where it was", b.owner->name());
            } else {
                b.body->setWorldTransform(bodyFrame(t, b.centerOfMass));
                // A dynamic body is teleported, with both transforms set. A kinematic one keeps
                // the old interpolation transform, because Bullet works out its velocity from the
                // difference between the two and passes that on to whatever it touches.
                if (!b.owner->kinematic_) b.body->setInterpolationWorldTransform(b.body->getWorldTransform());
                // The bounds follow at once, so a ray cast before the simulation runs already
                // finds the body here.
                world.updateSingleAabb(b.body.get());
                if (!b.owner->kinematic_) {
                    b.prevPosition = b.curPosition = pos;
                    b.prevRotation = b.curRotation = rot;
                }
            }
        }
        // Children moved by game code relative to their body.
        bool childMoved = false;
        const glm::quat inv = glm::inverse(t.rotation());
        for (ColliderProxy* c : b.colliders) {
            const unsigned cv = chainVersion(c->owner->transform(), &t);
            if (cv == c->seenVersion) continue;
            c->seenVersion = cv;
            const WorldPose p = colliderPose(*c->owner);
            // The last argument puts off the compound's bounds, which are worked out once after
            // the loop however many children moved.
            b.compound->updateChildTransform(
                c->childIndex, toBt(inv * (p.position - t.position()) - b.centerOfMass, inv * p.rotation), false);
            childMoved = true;
        }
        if (childMoved) {
            b.compound->recalculateLocalAabb();
            world.updateSingleAabb(b.body.get());
        }
    }
    for (auto& cp : colliders) {
        ColliderProxy& c = *cp;
        if (!c.objectInWorld) continue;
        // Triggers on bodies come through here too, and land where the last write-back left their
        // body.
        const unsigned version = chainVersion(c.owner->transform());
        if (version == c.seenVersion) continue;
        c.seenVersion = version;
        const WorldPose p = colliderPose(*c.owner);
        if (!finite(p.position) || !finite(p.rotation)) {
            logf("Collider: \"{}\" was moved to a non-finite pose; it stays where it was", c.owner->name());
            continue;
        }
        c.object->setWorldTransform(toBt(p.position, p.rotation));
        world.updateSingleAabb(c.object.get());
        if (!c.body && !c.trigger) ++staticEpoch;  // rays pass through triggers (a spinning item)
    }
}

void PhysicsWorld::Impl::prepareBodies(float dt, PhysicsWorld& self) {
    for (auto& bp : bodies) {
        BodyProxy& b = *bp;
        if (!b.inWorld) continue;
        Rigidbody& rb = *b.owner;
        if (rb.kinematic_) {
            // Forces and impulses saved up for a kinematic body are thrown away, so they cannot
            // all take effect if it turns dynamic later.
            rb.pending_ = {};
            b.velocityBeforeStep = toGlm(b.body->getLinearVelocity());
            continue;
        }
        rb.applyDragAndPending(dt);
        if (!b.wheels.empty()) WheelCollider::simulate(b.wheels, b, dt, self);
        // Taken after drag, pending input and wheels but before the solver, so it holds the
        // velocity the body brings into this step's contacts.
        b.velocityBeforeStep = toGlm(b.body->getLinearVelocity());
    }
}

void PhysicsWorld::Impl::writeBackPoses() {
    for (auto& bp : bodies) {
        BodyProxy& b = *bp;
        if (!b.inWorld) continue;
        Transform& t = b.owner->transform();
        b.prevPosition = b.curPosition;
        b.prevRotation = b.curRotation;
        // Game code owns the pose of a kinematic body; it is read here and not written.
        if (b.owner->kinematic_) {
            b.curPosition = t.position();
            b.curRotation = t.rotation();
            continue;
        }
        const btTransform& frame = b.body->getWorldTransform();
        const glm::quat rot = toGlm(frame.getRotation());
        // Undoes bodyFrame: with the centre of mass at (0, 0.5, 0), no rotation and the frame at y
        // = 1.5, the object goes to y = 1.
        const glm::vec3 pos = toGlm(frame.getOrigin()) - rot * b.centerOfMass;
        if (!finite(pos) || !finite(rot)) continue;  // never write garbage into the scene
        t.setPositionAndRotation(pos, rot);
        // Read after the write above, which raised the version. Taken earlier, it would make the
        // next syncPoses treat the world's own result as a teleport.
        b.seenVersion = chainVersion(t);
        b.curPosition = pos;
        b.curRotation = rot;
    }
}

// ---------------------------------------------------------------------------------------

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {}
// Defined here because deleting Impl needs its full definition, which the header does not have.
PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::step(float dt) {
    // The negated comparison also turns away NaN, and finite turns away infinity.
    if (!(dt > 0.f) || !finite(dt)) return;
    Impl& w = *impl_;
    w.syncStructure();
    w.syncLayers();
    w.syncPoses();
    w.prepareBodies(dt, *this);
    // With zero sub-steps Bullet takes a single step of exactly dt, without splitting or
    // accumulating time, so the step length is up to the caller.
    w.world.stepSimulation(dt, 0, dt);
    w.writeBackPoses();
    w.contacts.collect(w.dispatcher);
}

void PhysicsWorld::dispatchCallbacks() { impl_->contacts.dispatch(); }

namespace {
// A ray as the world casts it: from `origin` along the unit direction for `distance` m.
struct WorldRay {
    btVector3 from, to;
    float distance = 0;
};

// False (one log line for a non-finite one) for a ray that cannot hit anything.
bool worldRay(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, WorldRay& ray) {
    // An infinite maxDistance is allowed and cut to maxRayLength below; NaN is not.
    if (!finite(origin) || !finite(direction) || std::isnan(maxDistance)) {
        logf("raycast: non-finite ray from ({}, {}, {}) along ({}, {}, {}) refused", origin.x, origin.y, origin.z,
             direction.x, direction.y, direction.z);
        return false;
    }
    const float len = glm::length(direction);
    // A zero direction or a distance of zero or less is a plain miss, without a log line.
    if (len < 1e-12f || maxDistance <= 0.f) return false;
    ray.distance = std::min(maxDistance, maxRayLength);
    ray.from = toBt(origin);
    // The direction's length does not matter: from (0, 5, 0) along (0, -2, 0) with 10 m, the ray
    // ends at (0, -5, 0).
    ray.to = toBt(origin + direction / len * ray.distance);
    return true;
}

bool hitOf(const QueryCallback& cb, const WorldRay& ray, RaycastHit& hit) {
    if (!cb.hasHit() || !cb.hitCollider || !cb.hitCollider->owner) return false;
    hit.point = toGlm(cb.m_hitPointWorld);
    hit.normal = glm::normalize(toGlm(cb.m_hitNormalWorld));
    // The fraction runs along the ray that was cast, so 0.25 of a 40 m ray is 10 m.
    hit.distance = cb.m_closestHitFraction * ray.distance;
    hit.collider = cb.hitCollider->owner;
    hit.rigidbody = cb.hitCollider->body ? cb.hitCollider->body->owner : nullptr;
    return true;
}

// Touching boxes count as meeting. That lets a flat box pass, such as that of an axis-aligned ray,
// and lets castNear test a single point by giving it as both corners.
bool boxesMeet(const btVector3& aMin, const btVector3& aMax, const btVector3& bMin, const btVector3& bMax) {
    return aMin.x() <= bMax.x() && bMin.x() <= aMax.x() && aMin.y() <= bMax.y() && bMin.y() <= aMax.y() &&
           aMin.z() <= bMax.z() && bMin.z() <= aMax.z();
}

void segmentBox(const btVector3& a, const btVector3& b, btVector3& lo, btVector3& hi) {
    lo = a;
    lo.setMin(b);
    hi = a;
    hi.setMax(b);
}

// Room for the static colliders one box usually meets, made once per neighbourhood.
constexpr std::size_t kNearStatics = 64;
}  // namespace

bool PhysicsWorld::raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                           std::uint32_t layerMask, RaycastHit& hit, const Rigidbody* ignore) {
    WorldRay ray;
    if (!worldRay(origin, direction, maxDistance, ray)) return false;
    Impl& w = *impl_;
    // Comes before ignoredBody, which reads a Bullet body that this sync may create, and before
    // the cast, which then meets no removed objects.
    w.syncStructure();
    QueryCallback cb(ray.from, ray.to, layerMask, Impl::ignoredBody(ignore));
    w.world.rayTest(ray.from, ray.to, cb);
    return hitOf(cb, ray, hit);
}

bool PhysicsWorld::raycastNear(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                               std::uint32_t layerMask, RaycastHit& hit, RayNeighbourhood& near,
                               const Rigidbody* ignore) {
    WorldRay ray;
    if (!worldRay(origin, direction, maxDistance, ray)) return false;
    Impl& w = *impl_;
    w.syncStructure();
    QueryCallback cb(ray.from, ray.to, layerMask, Impl::ignoredBody(ignore));
    // Unlike raycast, this tests the caller's cached statics plus the moving list. It pays off
    // when successive rays stay inside the neighbourhood's box, since the broadphase is then not
    // searched.
    w.castNear(cb, ray.from, ray.to, near);
    return hitOf(cb, ray, hit);
}

void PhysicsWorld::Impl::gatherStatics(RayNeighbourhood& near, const btVector3& lo, const btVector3& hi) {
    struct Gather : btBroadphaseAabbCallback {
        std::vector<btCollisionObject*>* out = nullptr;
        bool process(const btBroadphaseProxy* p) override {
            auto* o = static_cast<btCollisionObject*>(p->m_clientObject);
            if (o->getUserIndex() != KindCollider) return true;
            const auto* c = static_cast<const ColliderProxy*>(o->getUserPointer());
            // Colliders with a body are left out because the moving list has them. Layers are not
            // looked at, so one neighbourhood serves casts with different masks.
            if (c->owner && !c->trigger && !c->body) out->push_back(o);  // rays pass through triggers
            return true;
        }
    } gather;
    gather.out = &near.statics;
    near.statics.clear();
    near.statics.reserve(kNearStatics);
    // The margin decides how far later rays may stray before a new search: a ray spanning x = 0 to
    // 1 with a reach of 2 gathers from -2 to 3.
    const btVector3 margin(near.reach, near.reach, near.reach);
    broadphase.aabbTest(lo - margin, hi + margin, gather);
    near.boxMin = toGlm(lo - margin);
    near.boxMax = toGlm(hi + margin);
    near.world = identity;
    near.epoch = staticEpoch;
    // An index into the old list means nothing in the new one.
    near.lastHit = -1;
}

// Every collider the broadphase would hand the ray to is a moving thing or a gathered static
// one; each is tested as Bullet's own cast tests it, so the nearest hit is the same. The one
// hit last time goes first, and a thing whose bounds lie beyond the nearest hit so far is
// passed over (it could only be hit further away).
void PhysicsWorld::Impl::castNear(QueryCallback& cb, const btVector3& from, const btVector3& to,
                                  RayNeighbourhood& near) {
    btVector3 lo, hi;
    segmentBox(from, to, lo, hi);
    const btVector3 boxMin = toBt(near.boxMin), boxMax = toBt(near.boxMax);
    // Neither side ordering before the other means they share one control block. This holds even
    // if the neighbourhood's world is gone, and a fresh neighbourhood compares as different and so
    // gets filled.
    const bool sameWorld = !near.world.owner_before(identity) && !identity.owner_before(near.world);
    // A box is convex, so the whole segment is inside it once both corners of its bounds are.
    const bool inside = sameWorld && near.epoch == staticEpoch && boxesMeet(lo, lo, boxMin, boxMax) &&
                        boxesMeet(hi, hi, boxMin, boxMax);
    if (!inside) gatherStatics(near, lo, hi);
    const btTransform fromT(btQuaternion::getIdentity(), from), toT(btQuaternion::getIdentity(), to);
    btVector3 segMin = lo, segMax = hi;  // the bounds of the ray up to the nearest hit so far
    btScalar boundsAt = 1;
    const auto test = [&](btCollisionObject* o) {
        btBroadphaseProxy* p = o->getBroadphaseHandle();
        // An object without a broadphase handle is not in the world, and a hit at fraction 0
        // cannot be beaten.
        if (!p || cb.m_closestHitFraction == 0 || !cb.needsCollision(p)) return false;
        // The bounds shrink with the nearest hit and are recomputed only when it changes: after a
        // hit at 0.25 of a 40 m ray, only things meeting the box of its first 10 m are still
        // tested.
        if (cb.m_closestHitFraction != boundsAt) {
            boundsAt = cb.m_closestHitFraction;
            segmentBox(from, from.lerp(to, boundsAt), segMin, segMax);
        }
        if (!boxesMeet(segMin, segMax, p->m_aabbMin, p->m_aabbMax)) return false;
        const btScalar before = cb.m_closestHitFraction;
        btCollisionWorld::rayTestSingle(fromT, toT, o, o->getCollisionShape(), o->getWorldTransform(), cb);
        return cb.m_closestHitFraction < before;
    };
    const int count = static_cast<int>(near.statics.size());
    const int last = near.lastHit >= 0 && near.lastHit < count ? near.lastHit : -1;
    // Starting with the last static hit tends to shorten the ray early, so more of the others fail
    // the cheap box test. The index is checked against the list size before use.
    int hitStatic = last >= 0 && test(near.statics[static_cast<std::size_t>(last)]) ? last : -1;
    for (btCollisionObject* o : moving)
        if (test(o)) hitStatic = -1;
    for (int i = 0; i < count; ++i)
        if (i != last && test(near.statics[static_cast<std::size_t>(i)])) hitStatic = i;
    // hitStatic falls back to -1 when something moving turns out nearer. The old lastHit is then
    // kept, as it is still a fair first guess for the next ray.
    if (hitStatic >= 0) near.lastHit = hitStatic;
}

// Counts what Bullet holds now: a body attached since the last structure sync is not included yet,
// and one detached since then still is.
std::size_t PhysicsWorld::bodyCount() const {
    return static_cast<std::size_t>(
        std::count_if(impl_->bodies.begin(), impl_->bodies.end(), [](const auto& b) { return b->inWorld; }));
}

std::size_t PhysicsWorld::colliderCount() const {
    return static_cast<std::size_t>(std::count_if(impl_->colliders.begin(), impl_->colliders.end(), [](const auto& c) {
        // Either an object of its own or a child in a compound. Inert colliders have neither and
        // are not counted.
        return c->objectInWorld || c->childIndex >= 0;
    }));
}

void PhysicsWorld::reserveColliders(std::size_t count) {
    auto& spare = impl_->spareColliders;
    // The capacity matters as well as the records, because dropDeadColliders keeps a leaving
    // record only while there is room for it.
    if (spare.capacity() < count) spare.reserve(count);
    while (spare.size() < count) spare.push_back(std::make_unique<ColliderProxy>());
}

void PhysicsWorld::attach(Collider& c) {
    if (c.world_ == this && c.proxy_) return;
    // A component is in one world at a time, so it leaves its old world before joining this one.
    if (c.world_) c.world_->detach(c);
    std::unique_ptr<ColliderProxy> p;
    if (impl_->spareColliders.empty()) {
        p = std::make_unique<ColliderProxy>();
    } else {
        // Spare records were reset to their defaults, so a reused one starts with a dirty shape,
        // just like a new one.
        p = std::move(impl_->spareColliders.back());
        impl_->spareColliders.pop_back();
    }
    p->owner = &c;
    p->id = impl_->nextId++;
    p->layer = c.gameObject().layer();
    p->trigger = c.isTrigger();
    c.proxy_ = p.get();
    c.world_ = this;
    impl_->colliders.push_back(std::move(p));
    impl_->structureDirty = true;
}

void PhysicsWorld::detach(Collider& c) {
    // A null owner marks the record for removal. The Bullet object stays until the next sync, and
    // queries skip it by the same mark.
    if (c.proxy_) c.proxy_->owner = nullptr;
    c.proxy_ = nullptr;
    c.world_ = nullptr;
    impl_->structureDirty = true;
}

void PhysicsWorld::shapeChanged(Collider& c) {
    // Outside a world there is nothing to mark; attach hands out a record whose shape is dirty
    // anyway.
    if (!c.proxy_) return;
    c.proxy_->shapeDirty = true;
    impl_->structureDirty = true;
}

void PhysicsWorld::attach(Rigidbody& rb) {
    if (rb.world_ == this && rb.proxy_) return;
    if (rb.world_) rb.world_->detach(rb);
    auto p = std::make_unique<BodyProxy>();
    p->owner = &rb;
    p->id = impl_->nextId++;
    rb.proxy_ = p.get();
    rb.world_ = this;
    impl_->bodies.push_back(std::move(p));
    impl_->structureDirty = true;
}

void PhysicsWorld::detach(Rigidbody& rb) {
    if (rb.proxy_) {
        // Keep its motion for when it comes back.
        if (rb.proxy_->body) {
            // Read while the record is still reachable. rebuildBody gives these values to the new
            // Bullet body if the component is attached again.
            rb.velocity_ = toGlm(rb.proxy_->body->getLinearVelocity());
            rb.angularVelocity_ = toGlm(rb.proxy_->body->getAngularVelocity());
        }
        rb.proxy_->owner = nullptr;
    }
    rb.proxy_ = nullptr;
    rb.world_ = nullptr;
    impl_->structureDirty = true;
}

void PhysicsWorld::bodyChanged(Rigidbody& rb) {
    if (!rb.proxy_) return;
    rb.proxy_->dirty = true;
    impl_->structureDirty = true;
}

// Moves the centre of mass in place, sparing a full rebuild. False means that nothing was done,
// because the body is not in the world, is waiting for a rebuild, or has no centre set by hand;
// true means that it is up to date.
bool PhysicsWorld::centerOfMassMoved(Rigidbody& rb) {
    BodyProxy* b = rb.proxy_;
    if (!b || b->dirty || !b->inWorld || !b->body || !rb.hasCenterOfMass_) return false;
    const glm::vec3 delta = rb.centerOfMass_ - b->centerOfMass;  // object space
    if (delta == glm::vec3(0.f)) return true;
    btRigidBody& body = *b->body;
    // The shapes hang from the centre of mass: shift them the other way.
    if (!b->colliders.empty()) {
        const btVector3 shift = toBt(delta);
        for (int i = 0; i < b->compound->getNumChildShapes(); ++i) {
            btTransform child = b->compound->getChildTransform(i);
            child.setOrigin(child.getOrigin() - shift);
            b->compound->updateChildTransform(i, child, false);
        }
        b->compound->recalculateLocalAabb();
    }
    // The body's frame sits on the centre of mass: move it there, leaving the object in place,
    // and give it the velocity the new point already had.
    btTransform frame = body.getWorldTransform();
    const btVector3 offset = frame.getBasis() * toBt(delta);
    frame.setOrigin(frame.getOrigin() + offset);
    // The velocity of a point on a turning body is v + w x r: spinning at 2 rad/s about y, a
    // centre moved 0.5 m along x gains -1 m/s along z.
    body.setLinearVelocity(body.getLinearVelocity() + body.getAngularVelocity().cross(offset));
    body.setWorldTransform(frame);
    // Both transforms move together, so the shift is not mistaken for motion.
    body.setInterpolationWorldTransform(frame);
    b->centerOfMass = rb.centerOfMass_;
    impl_->world.updateSingleAabb(&body);
    return true;
}

void PhysicsWorld::attach(Joint& j) {
    if (j.world_ == this && j.proxy_) return;
    if (j.world_) j.world_->detach(j);
    auto p = std::make_unique<JointProxy>();
    p->owner = &j;
    j.proxy_ = p.get();
    j.world_ = this;
    impl_->joints.push_back(std::move(p));
    impl_->structureDirty = true;
}

void PhysicsWorld::detach(Joint& j) {
    if (j.proxy_) j.proxy_->owner = nullptr;
    j.proxy_ = nullptr;
    j.world_ = nullptr;
    impl_->structureDirty = true;
}

// The constraint exists only after a structure sync has linked the joint, so this is false right
// after attach.
bool PhysicsWorld::linked(const Joint& j) const { return j.proxy_ && j.proxy_->constraint; }

void PhysicsWorld::ignoreCollision(Rigidbody& a, Rigidbody& b) {
    // The pair outlasts either body leaving and returning; clearIgnores removes it once a Ref is
    // empty.
    impl_->ignored.push_back({Ref<Rigidbody>(a), Ref<Rigidbody>(b)});
    impl_->structureDirty = true;
}

void PhysicsWorld::attach(WheelCollider& w) {
    if (w.world_ == this) return;
    if (w.world_) w.world_->detach(w);
    w.world_ = this;
    impl_->wheels.push_back(&w);
    impl_->structureDirty = true;
}

void PhysicsWorld::detach(WheelCollider& w) {
    // Wheels have no record to mark as ownerless. The lists hold the component itself, so it must
    // be out of both before this returns, as it may be destroyed right after.
    std::erase(impl_->wheels, &w);
    for (auto& b : impl_->bodies) std::erase(b->wheels, &w);
    w.world_ = nullptr;
    w.body_.reset();
    impl_->structureDirty = true;
}

}  // namespace engine
