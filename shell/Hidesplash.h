#pragma once
// Placed in a scene: hides the host's splash view before that scene's first frame.
#include "engine/core/Behaviour.h"

namespace shell {

class Hidesplash : public engine::Behaviour {
public:
    void start() override;
};

}  // namespace shell
