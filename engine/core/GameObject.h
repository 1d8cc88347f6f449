#pragma once
// A named, tagged node of a scene: one Transform and any number of components.
// Objects are owned by their scene; hold Ref<GameObject> to refer to one across frames.
#include "engine/core/Component.h"
#include "engine/core/Transform.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine {

class Scene;
class Behaviour;

class GameObject final : public Object {
public:
    /// Creates an object in the scene being built, or else the active scene.
    static GameObject& create(std::string name = "GameObject", Transform* parent = nullptr);

    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;
    ~GameObject() override;

    const std::string& name() const { return name_; }
    void setName(std::string n) { name_ = std::move(n); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string t) { tag_ = std::move(t); }
    bool compareTag(const std::string& t) const { return tag_ == t; }
    /// Layer 0..31; values outside are refused.
    int layer() const { return layer_; }
    void setLayer(int layer);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Scene* scene() const { return scene_; }

    bool activeSelf() const { return activeSelf_; }
    /// Active self and every ancestor active.
    bool activeInHierarchy() const { return activeInHierarchy_; }
    /// Activating runs awake/onEnable of behaviours that become active; deactivating runs
    /// onDisable and stops their routines.
    void setActive(bool active);

    /// Adds a component. In a running scene an active object's new behaviour gets awake and
    /// onEnable at once, and start before its first update.
    template <typename T, typename... Args>
    T& addComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *c;
        if constexpr (std::is_copy_constructible_v<T>) {
            setCloner(ref, [](const Component& from) -> std::unique_ptr<Component> {
                return std::make_unique<T>(static_cast<const T&>(from));
            });
        }
        attach(std::move(c));
        return ref;
    }

    /// Adds a component built elsewhere (instantiate's copies).
    Component& adopt(std::unique_ptr<Component> c) {
        Component& ref = *c;
        attach(std::move(c));
        return ref;
    }

    template <typename T>
    T* getComponent() const {
        if constexpr (std::is_same_v<T, Transform>) {
            return const_cast<Transform*>(&transform_);
        } else {
            for (const auto& c : components_)
                if (auto* t = dynamic_cast<T*>(c.get()); t && t->alive()) return t;
            return nullptr;
        }
    }
    template <typename T>
    std::vector<T*> getComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && t->alive()) out.push_back(t);
        return out;
    }
    /// This object first, then its descendants depth-first; inactive ones only when asked.
    template <typename T>
    T* getComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (auto* t = getComponent<T>()) return t;
        for (Transform* ch : transform_.children())
            if (auto* t = ch->gameObject().getComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <typename T>
    void getComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return;
        for (auto* t : getComponents<T>()) out.push_back(t);
        for (Transform* ch : transform_.children()) ch->gameObject().getComponentsInChildren<T>(out, includeInactive);
    }
    template <typename T>
    std::vector<T*> getComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        getComponentsInChildren<T>(out, includeInactive);
        return out;
    }
    template <typename T>
    T* getComponentInParent() const {
        for (const Transform* t = &transform_; t; t = t->parent())
            if (auto* c = t->gameObject().getComponent<T>()) return c;
        return nullptr;
    }

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Finding, across the persistent and the active scene, in creation order.
    /// First active object with this name (or child path "a/b/c" from an active root).
    static GameObject* find(std::string_view nameOrPath);
    static GameObject* findWithTag(const std::string& tag);
    static std::vector<GameObject*> findGameObjectsWithTag(const std::string& tag);

    /// Creation order number, unique within a run.
    std::uint64_t serial() const { return serial_; }
    bool destroyPending() const { return destroyPending_; }

private:
    friend class Scene;
    friend class Engine;
    friend class Transform;
    GameObject(std::string name, Scene& scene, std::uint64_t serial);

    void attach(std::unique_ptr<Component> c);
    static void setCloner(Component& c, Component::Cloner f) { c.cloner_ = f; }
    void refreshActiveInHierarchy(bool parentActive);

    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroyPending_ = false;
    Scene* scene_ = nullptr;
    std::uint64_t serial_ = 0;
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
};

template <typename T>
T* Component::getComponent() const {
    return owner_->getComponent<T>();
}

/// Deep-copies `original` and its children; the copy is named "<name>(Clone)" and placed at
/// the given world pose under `parent` (null: a root of the active scene).
GameObject& instantiate(const GameObject& original, const glm::vec3& position, const glm::quat& rotation,
                        Transform* parent = nullptr);
GameObject& instantiate(const GameObject& original, Transform* parent = nullptr);
/// A copy as instantiate(original, parent) makes, left inactive (its behaviours wake when it is
/// set active): a copy made ahead, kept for later.
GameObject& instantiateInactive(const GameObject& original, Transform* parent = nullptr);
/// Destroys at the end of the current frame.
void destroy(GameObject& obj);
void destroy(Component& c);
/// Destroys now: callbacks run and Refs read null at once.
void destroyImmediate(GameObject& obj);
/// Moves the object's root to the persistent scene, so it survives scene loads.
void dontDestroyOnLoad(GameObject& obj);

}  // namespace engine
