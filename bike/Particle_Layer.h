#pragma once
// Puts its particle system's renderer into the "particle_layer" sorting layer, order 15, at
// start: the pick-up bursts draw over the course's other see-through surfaces. The scene
// renderer draws particles after every other surface, so the layer is the record of that
// place rather than a switch.
#include "engine/core/Behaviour.h"

#include <string>

namespace bike {

class Particle_Layer : public engine::Behaviour {
public:
    static constexpr const char* layerName = "particle_layer";
    static constexpr int layerOrder = 15;

    std::string sortingLayerName;  // as set at start
    int sortingOrder = 0;

    void start() override;
};

}  // namespace bike
