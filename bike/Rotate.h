#pragma once
// Turns its object about the vertical at a steady rate, keeping its x and z angles (a track
// item spinning where it lies).
#include "engine/core/Behaviour.h"

namespace bike {

class Rotate : public engine::Behaviour {
public:
    static constexpr float degreesPerSecond = 100;

    void update() override;
};

}  // namespace bike
