#pragma once
// The bicycle models the player can own, in garage order (index 0 first, the index being the
// profile's "selectedcycle"). Each is a template: an inactive object with the bicycle's dressable
// parts at the bicycle's child paths (see scenes/prefabs/BicycleBody.h), each a mesh renderer
// whose material list is the model's look. The garage shows copies of them on its turntable;
// a race copies their material lists onto the player's bicycle.
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

#include <vector>

namespace frontend {

class CycleList : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::GameObject>> Cycles;

    /// Model `index`, or null when the list has no such entry.
    engine::GameObject* model(int index) const;
    int count() const { return static_cast<int>(Cycles.size()); }
};

}  // namespace frontend
