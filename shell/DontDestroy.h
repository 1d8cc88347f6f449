#pragma once
// Keeps its object across scene loads; a second copy (a reloaded boot scene) removes itself.
#include "engine/core/Behaviour.h"

namespace shell {

class DontDestroy : public engine::Behaviour {
public:
    static engine::Ref<DontDestroy> instance;
    void awake() override;
};

}  // namespace shell
