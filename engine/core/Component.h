#pragma once
// A component lives on one game object and dies with it. Components are plain classes; the
// ones that take part in the frame loop derive from Behaviour.
#include "engine/core/Ref.h"

#include <memory>
#include <string>

namespace engine {

class GameObject;
class Transform;

class Component : public Object {
public:
    Component() = default;
    Component(const Component&) = default;
    Component& operator=(const Component&) = default;
    ~Component() override = default;

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    const std::string& name() const;
    const std::string& tag() const;
    bool compareTag(const std::string& t) const { return tag() == t; }

    template <typename T>
    T* getComponent() const;

    /// A copy of `c` for instantiate, or null when its type cannot be copied.
    static std::unique_ptr<Component> clone(const Component& c) { return c.cloner_ ? c.cloner_(c) : nullptr; }

private:
    friend class GameObject;
    friend class Engine;
    using Cloner = std::unique_ptr<Component> (*)(const Component&);

    GameObject* owner_ = nullptr;
    Cloner cloner_ = nullptr;
};

}  // namespace engine
