#pragma once
// A marker that follows one opponent on the horizontal plane (it keeps its own height), and
// removes itself once that opponent is gone or inactive.
#include "engine/core/Behaviour.h"

namespace engine {
class GameObject;
}

namespace opponents {

class EnemySphereLocator : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> associatedEnemy;

    void update() override;
};

}  // namespace opponents
