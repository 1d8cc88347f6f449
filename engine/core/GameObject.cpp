/*
 * Creates, searches, switches and copies game objects. A new object joins its parent's scene, or
 * the engine's build target when it has no parent, and that scene's list owns it. Switching an
 * object on or off runs down its subtree and tells the engine about each object whose effective
 * state changed. Searches merge the persistent and active scenes by serial and see only objects
 * active in the hierarchy. Copies are assembled inactive and placed before they are switched on;
 * destruction is handed to the engine.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

#include <algorithm>
#include <array>

namespace engine {

GameObject::GameObject(std::string name, Scene& scene, std::uint64_t serial)
    : name_(std::move(name)), scene_(&scene), serial_(serial) {
    transform_.owner_ = this;
}

GameObject::~GameObject() = default;

GameObject& GameObject::create(std::string name, Transform* parent) {
    Engine& e = Engine::current();
    Scene& scene = parent ? *parent->gameObject().scene() : e.buildTarget();
    auto obj = std::unique_ptr<GameObject>(new GameObject(std::move(name), scene, e.nextSerial()));
    GameObject& ref = *obj;
    // The list holds pointers, so its growth never moves the object: `ref` and the transform's
    // owner pointer stay good.
    scene.objects_.push_back(std::move(obj));
    if (parent) ref.transform_.setParent(parent, false);
    return ref;
}

void GameObject::setLayer(int layer) {
    if (layer < 0 || layer > 31) {
        logf("setLayer: layer {} of \"{}\" is outside 0..31; kept {}", layer, name_, layer_);
        return;
    }
    layer_ = layer;
}

void GameObject::attach(std::unique_ptr<Component> c) {
    c->owner_ = this;
    // Taken before the move below, which leaves `c` null. The owner is set first so the engine
    // sees a component that knows its object.
    Component& ref = *c;
    components_.push_back(std::move(c));
    Engine::current().onComponentAdded(ref);
}

void GameObject::setActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    const Transform* p = transform_.parent();
    // A root counts as having an active parent. Under an inactive parent only activeSelf_ changes:
    // the refresh finds the same effective state and returns, and the new flag counts once the
    // parent is switched on.
    refreshActiveInHierarchy(p ? p->gameObject().activeInHierarchy_ : true);
}

void GameObject::refreshActiveInHierarchy(bool parentActive) {
    const bool now = parentActive && activeSelf_;
    if (now == activeInHierarchy_) return;
    // Set before the engine is told, so callbacks read the new state and the object hears of it
    // ahead of its children.
    activeInHierarchy_ = now;
    Engine& e = Engine::current();
    if (now) e.onActivated(*this);
    else e.onDeactivated(*this);
    // Children follow; walk a copy since callbacks may re-parent (on the stack when there are
    // few, so a toggled HUD element allocates nothing).
    const auto follow = [this](Transform* child) {
        // Passes the state as it is now, not `now`: if a callback has switched this object back,
        // the remaining children follow the latest state.
        if (child->alive()) child->gameObject().refreshActiveInHierarchy(activeInHierarchy_);
    };
    const std::vector<Transform*>& children = transform_.children();
    constexpr std::size_t kFew = 16;
    if (children.size() > kFew) {
        const std::vector<Transform*> kids = children;
        std::for_each(kids.begin(), kids.end(), follow);
        return;
    }
    std::array<Transform*, kFew> kids{};
    const auto end = std::copy(children.begin(), children.end(), kids.begin());
    std::for_each(kids.begin(), end, follow);
}

namespace {
// Visits the persistent scene's and the active scene's objects together, in creation order.
template <typename Fn>
void forEachObjectInCreationOrder(Fn&& fn) {
    // Merges two lists by serial, so each must itself be in rising order: serials {1, 5} and {2,
    // 3} are visited as 1, 2, 3, 5. `fn` returns true to stop the walk.
    Engine& e = Engine::current();
    const auto& a = e.persistentScene().objects();
    const auto& b = e.activeScene().objects();
    std::size_t i = 0, j = 0;
    while (i < a.size() || j < b.size()) {
        GameObject* o;
        if (j >= b.size() || (i < a.size() && a[i]->serial() < b[j]->serial())) o = a[i++].get();
        else o = b[j++].get();
        if (fn(*o)) return;
    }
}
}  // namespace

GameObject* GameObject::find(std::string_view nameOrPath) {
    GameObject* found = nullptr;
    const auto slash = nameOrPath.find('/');
    if (slash == std::string_view::npos) {
        forEachObjectInCreationOrder([&](GameObject& o) {
            if (o.activeInHierarchy() && o.name() == nameOrPath) found = &o;
            return found != nullptr;
        });
        return found;
    }
    // "HUD/Panel/Text" splits into the root "HUD" and the rest "Panel/Text". A root of the right
    // name without an active match below it doesn't end the search; the next root of that name is
    // tried.
    const std::string_view rootName = nameOrPath.substr(0, slash);
    const std::string_view rest = nameOrPath.substr(slash + 1);
    forEachObjectInCreationOrder([&](GameObject& o) {
        if (o.transform().parent() || o.name() != rootName || !o.activeInHierarchy()) return false;
        if (Transform* t = o.transform().find(rest); t && t->gameObject().activeInHierarchy()) found = &t->gameObject();
        return found != nullptr;
    });
    return found;
}

GameObject* GameObject::findWithTag(const std::string& tag) {
    GameObject* found = nullptr;
    forEachObjectInCreationOrder([&](GameObject& o) {
        if (o.activeInHierarchy() && o.tag() == tag) found = &o;
        return found != nullptr;
    });
    return found;
}

std::vector<GameObject*> GameObject::findGameObjectsWithTag(const std::string& tag) {
    std::vector<GameObject*> out;
    forEachObjectInCreationOrder([&](GameObject& o) {
        if (o.activeInHierarchy() && o.tag() == tag) out.push_back(&o);
        return false;
    });
    return out;
}

// ---------------------------------------------------------------------------------------

namespace {
GameObject& cloneTree(const GameObject& from, Transform* parent, bool root) {
    GameObject& to = GameObject::create(root ? from.name() + "(Clone)" : from.name(), parent);
    to.setTag(from.tag());
    to.setLayer(from.layer());
    const Transform& ft = from.transform();
    to.transform().setLocalPosition(ft.localPosition());
    to.transform().setLocalRotation(ft.localRotation());
    to.transform().setLocalScale(ft.localScale());
    // The copy stays inactive while it is assembled, so its behaviours wake up complete.
    const bool wasActive = from.activeSelf();
    // `root` marks the top of the copy, which alone gets the "(Clone)" suffix and is left inactive
    // for the caller to switch on.
    to.setActive(false);
    for (const auto& c : from.components()) {
        if (!c->alive()) continue;
        if (auto copy = Component::clone(*c)) to.adopt(std::move(copy));
        else logf("instantiate: a component of \"{}\" cannot be copied; the copy goes without it", from.name());
    }
    for (Transform* ch : ft.children()) cloneTree(ch->gameObject(), &to.transform(), false);
    // The parent copy is still inactive here, so this only restores the child's own flag; the
    // child becomes active when the top does.
    if (!root) to.setActive(wasActive);
    return to;
}
}  // namespace

GameObject& instantiate(const GameObject& original, const glm::vec3& position, const glm::quat& rotation,
                        Transform* parent) {
    GameObject& copy = cloneTree(original, parent, true);
    // Placed before activation, so callbacks run by setActive find the copy where it belongs.
    copy.transform().setPositionAndRotation(position, rotation);
    copy.setActive(original.activeSelf());
    return copy;
}

GameObject& instantiate(const GameObject& original, Transform* parent) {
    GameObject& copy = instantiateInactive(original, parent);
    copy.setActive(original.activeSelf());
    return copy;
}

GameObject& instantiateInactive(const GameObject& original, Transform* parent) {
    GameObject& copy = cloneTree(original, parent, true);
    // With a parent, the copied local values stand. Without one they would lose the original's
    // ancestors: local x 1 under a parent at x 10 must become 11, so the world placement is
    // applied.
    if (!parent)
        copy.transform().setPositionAndRotation(original.transform().position(), original.transform().rotation());
    return copy;
}

void destroy(GameObject& obj) { Engine::current().destroyLater(obj); }
void destroy(Component& c) { Engine::current().destroyLater(c); }
void destroyImmediate(GameObject& obj) { Engine::current().destroyNow(obj); }
void dontDestroyOnLoad(GameObject& obj) { Engine::current().moveToPersistent(obj); }

}  // namespace engine
