#pragma once
// A scene owns its game objects (in creation order) and its physics world.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;
class PhysicsWorld;

class Scene {
public:
    explicit Scene(std::string name);
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    ~Scene();

    const std::string& name() const { return name_; }
    /// Every object of the scene, in creation order (destroyed ones are gone).
    const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }
    std::vector<GameObject*> rootObjects() const;
    /// The scene's physics world, created on first use.
    PhysicsWorld& physics();
    bool hasPhysics() const { return physics_ != nullptr; }
    /// Running: new behaviours get their lifecycle calls at once.
    bool live() const { return live_; }

private:
    friend class Engine;
    friend class GameObject;
    std::string name_;
    std::unique_ptr<PhysicsWorld> physics_;  // declared first: outlives the objects' colliders
    std::vector<std::unique_ptr<GameObject>> objects_;
    bool live_ = false;
};

}  // namespace engine
