#pragma once
// Keeps its object above the player, at its own height: a follower for minimap pieces. It
// moves after every frame update, so it sits over where the player ended the frame. Once
// what it follows leaves the scene, it hides.
#include "engine/core/Behaviour.h"

namespace race {

class MiniMapController : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> player;

    void start() override;
    void lateUpdate() override;

private:
    bool followed_ = false;
};

}  // namespace race
