#pragma once
// The opponent's bicycle: senses obstacles with five short rays, steers to its route and
// turns the hub's drive input into wheel torques. (The riding itself lands with the
// opponents' physics; for now it carries what the race reads and the difficulty rule.)
#include "engine/Behaviour.h"

namespace opponents {

class CarEngine;

class EnemyMover : public engine::Behaviour {
public:
    bool is_stop = false;   // set by a race controller when the opponent has finished
    bool avoiding = false;  // a sensor ray saw something to avoid in this step
    bool crashed = false;

    void start() override;
};

} // namespace opponents
