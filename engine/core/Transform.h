#pragma once
// Position, rotation and scale of a game object, relative to its parent. World values are
// derived from the parent chain on demand. Units: metres; angles in degrees (z, then x,
// then y); +x right, +y up, +z forward.
#include "engine/core/Component.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <string_view>
#include <vector>

namespace engine {

class Transform final : public Component {
public:
    Transform() = default;
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    // Local values (relative to the parent).
    glm::vec3 localPosition() const { return localPosition_; }
    glm::quat localRotation() const { return localRotation_; }
    glm::vec3 localScale() const { return localScale_; }
    glm::vec3 localEulerAngles() const;
    void setLocalPosition(const glm::vec3& p);
    void setLocalRotation(const glm::quat& q);
    void setLocalScale(const glm::vec3& s);
    void setLocalEulerAngles(const glm::vec3& degrees);

    // World values.
    glm::vec3 position() const;
    glm::quat rotation() const;
    glm::vec3 eulerAngles() const;
    glm::vec3 lossyScale() const;
    void setPosition(const glm::vec3& p);
    void setRotation(const glm::quat& q);
    void setEulerAngles(const glm::vec3& degrees);
    void setPositionAndRotation(const glm::vec3& p, const glm::quat& q);

    glm::vec3 forward() const;
    glm::vec3 right() const;
    glm::vec3 up() const;

    glm::mat4 localToWorldMatrix() const;
    glm::mat4 worldToLocalMatrix() const;
    glm::vec3 transformPoint(const glm::vec3& local) const;
    glm::vec3 inverseTransformPoint(const glm::vec3& world) const;
    glm::vec3 transformDirection(const glm::vec3& local) const;  // rotation only
    glm::vec3 inverseTransformDirection(const glm::vec3& world) const;

    void translate(const glm::vec3& delta, bool worldSpace = false);
    void rotate(const glm::vec3& eulerDegrees, bool worldSpace = false);
    void lookAt(const glm::vec3& worldTarget, const glm::vec3& worldUp = {0, 1, 0});

    // Hierarchy.
    Transform* parent() const { return parent_; }
    Transform& root();
    /// Re-parents; `keepWorld` keeps the world pose, otherwise the local values stay.
    void setParent(Transform* newParent, bool keepWorld = true);
    /// Moves this to the end of its parent's children: drawn after its siblings.
    void setAsLastSibling();
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform& child(int i) const { return *children_[static_cast<size_t>(i)]; }
    const std::vector<Transform*>& children() const { return children_; }
    int siblingIndex() const;
    /// Finds a descendant by child path "a/b/c" (inactive ones too); null when absent.
    Transform* find(std::string_view path) const;
    bool isChildOf(const Transform& ancestor) const;

    /// Grows by one on every write of this transform's own values (physics uses it to
    /// notice teleports).
    unsigned version() const { return version_; }

private:
    friend class GameObject;
    friend class Engine;
    void touched() { ++version_; }
    void detachFromParent();

    glm::vec3 localPosition_{0.f};
    glm::quat localRotation_{1.f, 0.f, 0.f, 0.f};
    glm::vec3 localScale_{1.f};
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    unsigned version_ = 0;
};

}  // namespace engine
