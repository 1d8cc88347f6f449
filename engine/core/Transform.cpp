/*
 * Stores each pose relative to the parent and derives world values by walking up parent_ on each
 * call, so there is no cache to refresh and the cost grows with depth. World setters convert into
 * the parent's space and end in the local setters, which raise version_ through touched(). Moving
 * an ancestor therefore changes a child's world pose but not the child's version_. Re-parenting
 * keeps parent_ and the parent's children_ in step, then brings the object's scene and active
 * state in line with the new parent.
 */
#include "engine/core/Transform.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>

namespace engine {

const std::string& Component::name() const { return owner_->name(); }
const std::string& Component::tag() const { return owner_->tag(); }
Transform& Component::transform() const { return owner_->transform(); }

glm::vec3 Transform::localEulerAngles() const { return mathf::toEuler(localRotation_); }

void Transform::setLocalPosition(const glm::vec3& p) {
    localPosition_ = p;
    touched();
}
void Transform::setLocalRotation(const glm::quat& q) {
    // Renormalised on each write, so repeated products such as those of rotate() don't drift from
    // unit length.
    localRotation_ = glm::normalize(q);
    touched();
}
void Transform::setLocalScale(const glm::vec3& s) {
    localScale_ = s;
    touched();
}
void Transform::setLocalEulerAngles(const glm::vec3& degrees) { setLocalRotation(mathf::fromEuler(degrees)); }

glm::mat4 Transform::localToWorldMatrix() const {
    // Applied right to left: scale, rotation, translation. transformPoint() has to keep the same
    // order.
    glm::mat4 m = glm::translate(glm::mat4(1.f), localPosition_) * glm::mat4_cast(localRotation_) *
                  glm::scale(glm::mat4(1.f), localScale_);
    return parent_ ? parent_->localToWorldMatrix() * m : m;
}

glm::mat4 Transform::worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }

glm::vec3 Transform::position() const { return parent_ ? parent_->transformPoint(localPosition_) : localPosition_; }

glm::quat Transform::rotation() const {
    return parent_ ? glm::normalize(parent_->rotation() * localRotation_) : localRotation_;
}

glm::vec3 Transform::eulerAngles() const { return mathf::toEuler(rotation()); }

// Multiplies the scales axis by axis and leaves rotation out, so under a rotated, unevenly scaled
// parent it only approximates the true world scale.
glm::vec3 Transform::lossyScale() const { return parent_ ? parent_->lossyScale() * localScale_ : localScale_; }

void Transform::setPosition(const glm::vec3& p) { setLocalPosition(parent_ ? parent_->inverseTransformPoint(p) : p); }

void Transform::setRotation(const glm::quat& q) {
    // Solves parent * local = q for local, hence the inverse on the left.
    setLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * q : q);
}

void Transform::setEulerAngles(const glm::vec3& degrees) { setRotation(mathf::fromEuler(degrees)); }

void Transform::setPositionAndRotation(const glm::vec3& p, const glm::quat& q) {
    setPosition(p);
    setRotation(q);
}

glm::vec3 Transform::forward() const { return rotation() * glm::vec3(0, 0, 1); }
glm::vec3 Transform::right() const { return rotation() * glm::vec3(1, 0, 0); }
glm::vec3 Transform::up() const { return rotation() * glm::vec3(0, 1, 0); }

glm::vec3 Transform::transformPoint(const glm::vec3& local) const {
    // The same as localToWorldMatrix() * local, without building a matrix per ancestor.
    const glm::vec3 inParent = localPosition_ + localRotation_ * (localScale_ * local);
    // Unrotated at (1,0,0) with scale 2, local (3,0,0) becomes (7,0,0) here; each ancestor then
    // does the same.
    return parent_ ? parent_->transformPoint(inParent) : inParent;
}

// Inverts the whole chain's matrix, so it needs a non-zero scale on every axis up to the root;
// setPosition() on a child depends on this too.
glm::vec3 Transform::inverseTransformPoint(const glm::vec3& world) const {
    return glm::vec3(worldToLocalMatrix() * glm::vec4(world, 1.f));
}

glm::vec3 Transform::transformDirection(const glm::vec3& local) const { return rotation() * local; }

glm::vec3 Transform::inverseTransformDirection(const glm::vec3& world) const {
    return glm::inverse(rotation()) * world;
}

void Transform::translate(const glm::vec3& delta, bool worldSpace) {
    // A local delta is only rotated, not scaled: one unit forward moves one world unit at any
    // scale.
    setPosition(position() + (worldSpace ? delta : transformDirection(delta)));
}

void Transform::rotate(const glm::vec3& eulerDegrees, bool worldSpace) {
    const glm::quat r = mathf::fromEuler(eulerDegrees);
    // Multiplying on the left turns about the world axes, on the right about the object's own
    // axes.
    if (worldSpace) setRotation(r * rotation());
    else setLocalRotation(localRotation_ * r);
}

void Transform::lookAt(const glm::vec3& worldTarget, const glm::vec3& worldUp) {
    const glm::vec3 dir = worldTarget - position();
    // Closer than about 1e-6 there is no usable direction, so the rotation stays as it was.
    if (glm::dot(dir, dir) < 1e-12f) return;
    setRotation(mathf::lookRotation(dir, worldUp));
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return *t;
}

void Transform::detachFromParent() {
    if (!parent_) return;
    auto& sib = parent_->children_;
    sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    parent_ = nullptr;
}

void Transform::setParent(Transform* newParent, bool keepWorld) {
    if (newParent == parent_) return;
    // The walk starts at newParent itself, so parenting to itself is refused as well as to a
    // descendant. A null parent skips it.
    for (Transform* t = newParent; t; t = t->parent_)
        if (t == this) return;  // would make a cycle
    // Read before the links change, because all three are derived from the old parent.
    const glm::vec3 wp = position();
    const glm::quat wr = rotation();
    const glm::vec3 ws = lossyScale();
    detachFromParent();
    parent_ = newParent;
    if (newParent) newParent->children_.push_back(this);
    if (keepWorld) {
        setPosition(wp);
        setRotation(wr);
        const glm::vec3 ps = newParent ? newParent->lossyScale() : glm::vec3(1.f);
        // World scale 6 under a parent whose lossy scale is 2 gives local scale 3.
        setLocalScale(ws / ps);
    }
    // Needed when keepWorld is false: no setter has run, yet the world pose may have changed.
    touched();
    GameObject& obj = gameObject();
    if (newParent && newParent->gameObject().scene() != obj.scene())
        Engine::current().moveSubtree(obj, *newParent->gameObject().scene());
    // Without a parent, the object is treated as if under an active one; its scene stays the same.
    obj.refreshActiveInHierarchy(newParent ? newParent->gameObject().activeInHierarchy() : true);
}

void Transform::setAsLastSibling() {
    if (!parent_) return;
    auto& sib = parent_->children_;
    const auto at = std::find(sib.begin(), sib.end(), this);
    if (at == sib.end() || at + 1 == sib.end()) return;
    // Shifts the later siblings down one place and keeps their order: [a, this, b, c] becomes [a,
    // b, c, this].
    std::rotate(at, at + 1, sib.end());
    touched();
}

int Transform::siblingIndex() const {
    if (!parent_) return 0;
    const auto& sib = parent_->children_;
    return static_cast<int>(std::find(sib.begin(), sib.end(), this) - sib.begin());
}

// For "a/b" the first round looks for "a" among the children, the next for "b" below it. The first
// child with a matching name wins and there is no going back to a later namesake. An empty path
// returns this transform.
Transform* Transform::find(std::string_view path) const {
    const Transform* t = this;
    while (!path.empty()) {
        const auto slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* ch : t->children_)
            if (ch->gameObject().name() == part) {
                next = ch;
                break;
            }
        if (!next) return nullptr;
        t = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Transform*>(t);
}

// Starts at this, so a transform counts as a child of itself.
bool Transform::isChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &ancestor) return true;
    return false;
}

}  // namespace engine
