#pragma once
// Engine-internal: what the physics world keeps for each rigid body and collider, and the
// conversions between our math types and Bullet's. Only the physics sources include this.
//
// The world owns every Bullet object. Components hold a non-owning pointer to their record
// while they are in the world; when a component leaves, the record loses its owner at once
// and is taken out of Bullet at the start of the next step (or query), so a component may be
// destroyed at any moment without Bullet ever seeing a dangling shape.
#include <BulletCollision/CollisionShapes/btEmptyShape.h>
#include <btBulletDynamicsCommon.h>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class Collider;
class Rigidbody;
class Transform;
class WheelCollider;
class Joint;

namespace physics_detail {

inline btVector3 toBt(const glm::vec3& v) { return {v.x, v.y, v.z}; }
inline glm::vec3 toGlm(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion toBt(const glm::quat& q) { return {q.x, q.y, q.z, q.w}; }
inline glm::quat toGlm(const btQuaternion& q) { return {q.w(), q.x(), q.y(), q.z()}; }
inline btTransform toBt(const glm::vec3& p, const glm::quat& q) { return btTransform(toBt(q), toBt(p)); }

inline bool finite(float v) { return std::isfinite(v); }
inline bool finite(const glm::vec3& v) { return finite(v.x) && finite(v.y) && finite(v.z); }
inline bool finite(const glm::quat& q) { return finite(q.x) && finite(q.y) && finite(q.z) && finite(q.w); }

/// Sum of the versions of `t` and its ancestors up to (not including) `stop`. It changes
/// whenever one of those transforms is written or re-parented.
unsigned chainVersion(const Transform& t, const Transform* stop = nullptr);

/// What a Bullet collision object's user index says it is.
enum ObjectKind : int { KindNone = 0, KindBody = 1, KindCollider = 2 };

/// A collider's Bullet shape and what it needs kept alive (a mesh's vertex arrays).
struct PhysicsShape {
    std::vector<btScalar> vertices;
    std::vector<int> indices;
    std::unique_ptr<btTriangleIndexVertexArray> mesh;  // views vertices / indices
    std::unique_ptr<btCollisionShape> shape;           // declared last: goes first
    float volume = 0.f;                                // m³, weights the mass split
};

struct BodyProxy;

struct ColliderProxy {
    Collider* owner = nullptr;  // null once the collider left the world
    std::uint64_t id = 0;       // attach order: the world's deterministic order
    PhysicsShape shape;
    bool shapeDirty = true;
    int layer = 0;
    bool trigger = false;
    // Where it sits: a child of a body's compound, or an object of its own (static
    // colliders and triggers), or nowhere (inert: no valid shape).
    BodyProxy* body = nullptr;
    bool placed = false;
    int childIndex = -1;
    std::unique_ptr<btCollisionObject> object;
    bool objectInWorld = false;
    unsigned seenVersion = ~0u;  // chainVersion up to the body (or the root) last synced
};

struct BodyProxy {
    Rigidbody* owner = nullptr;
    std::uint64_t id = 0;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btEmptyShape> empty;  // stands in while the body has no colliders
    std::unique_ptr<btRigidBody> body;
    bool inWorld = false;
    bool dirty = true;                      // compound or mass properties need a rebuild
    std::vector<ColliderProxy*> colliders;  // compound children, in id order
    std::vector<WheelCollider*> wheels;     // in attach order
    glm::vec3 centerOfMass{0.f};            // object-local; the body frame's origin
    unsigned seenVersion = ~0u;             // the transform's chainVersion after our last write
    int group = 0, mask = 0;                // broadphase filter from the children's layers
    glm::vec3 prevPosition{0.f}, curPosition{0.f};
    glm::quat prevRotation{1, 0, 0, 0}, curRotation{1, 0, 0, 0};
    glm::vec3 velocityBeforeStep{0.f};
};

/// A joint's Bullet constraint, made afresh whenever the world's structure changes (the
/// bodies' frames may have moved with their centres of mass). The frames are kept in the
/// two objects' own spaces, taken where they stood when the joint first linked them.
struct JointProxy {
    Joint* owner = nullptr;  // null once the joint left the world
    bool framed = false;     // frameA / frameB taken
    glm::vec3 originA{0.f}, originB{0.f};
    glm::quat basisA{1, 0, 0, 0}, basisB{1, 0, 0, 0};
    BodyProxy* a = nullptr;
    BodyProxy* b = nullptr;
    std::unique_ptr<btTypedConstraint> constraint;
};

}  // namespace physics_detail
}  // namespace engine
