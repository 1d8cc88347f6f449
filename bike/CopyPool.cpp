/*
 * Both take overloads look for a spare copy of the template and wake it, and otherwise instantiate
 * one and record it through keepNew. A record stays in copies_ while its copy is out, which is how
 * putBack recognises the copy and marks it spare again.
 */
#include "bike/CopyPool.h"

#include "engine/core/GameObject.h"

#include <algorithm>

namespace bike {

CopyPool::Copy* CopyPool::spareOf(const engine::GameObject& original) {
    // Templates are matched by address, and a record whose copy reference has gone empty is passed
    // over.
    for (Copy& c : copies_)
        if (c.spare && c.original.get() == &original && c.copy) return &c;
    return nullptr;
}

engine::GameObject& CopyPool::wake(Copy& c, bool& woken) {
    c.spare = false;
    // Read before used is set: a copy made by keepSpare gives false on its first take and true on
    // later ones.
    woken = c.used;
    c.used = true;
    c.copy->setActive(true);
    return *c.copy;
}

engine::GameObject& CopyPool::take(const engine::GameObject& original, const glm::vec3& position,
                                   const glm::quat& rotation, bool& woken) {
    if (Copy* c = spareOf(original)) {
        // The pose is set while the copy is still inactive, so it is already in place when wake
        // activates it.
        c->copy->transform().setPositionAndRotation(position, rotation);
        return wake(*c, woken);
    }
    return keepNew(original, engine::instantiate(original, position, rotation), woken);
}

engine::GameObject& CopyPool::take(const engine::GameObject& original, engine::Transform* parent, bool& woken) {
    if (Copy* c = spareOf(original)) {
        c->copy->transform().setAsLastSibling();
        return wake(*c, woken);
    }
    return keepNew(original, engine::instantiate(original, parent), woken);
}

engine::GameObject& CopyPool::keepNew(const engine::GameObject& original, engine::GameObject& made, bool& woken) {
    // Records of vanished copies are dropped before the list grows. This can move the others, so a
    // pointer from spareOf must not be kept across it.
    std::erase_if(copies_, [](const Copy& c) { return !c.copy; });
    copies_.push_back({&original, &made, false, true});
    woken = false;
    return made;
}

int CopyPool::spareCount(const engine::GameObject& original) const {
    return static_cast<int>(std::ranges::count_if(
        copies_, [&](const Copy& c) { return c.spare && c.copy && c.original.get() == &original; }));
}

void CopyPool::keepSpare(const engine::GameObject& original, int count, engine::Transform* parent,
                         const std::function<void(engine::GameObject&)>& ready) {
    // Copies in use do not count: with count 5 and two spare, three are made.
    for (int have = spareCount(original); have < count; ++have) {
        engine::GameObject& made = engine::instantiateInactive(original, parent);
        if (ready) ready(made);
        copies_.push_back({&original, &made, true, false});
    }
}

void CopyPool::putBack(engine::GameObject& copy) {
    for (Copy& c : copies_)
        if (c.copy.get() == &copy) {
            c.spare = true;
            copy.setActive(false);
            return;
        }
    engine::destroy(copy);
}

}  // namespace bike
