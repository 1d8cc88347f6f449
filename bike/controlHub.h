#pragma once
// The player's control hub on "gameScenario": the one record through which input (touch,
// tilt, keys, the autopilot, scripts) reaches the bicycle, its pedals and its rider.
#include "engine/core/Behaviour.h"

namespace bike {

class controlHub : public engine::Behaviour {
public:
    float Vertical = 0;           // throttle: above 0 pedals, below 0 coasts
    float Horizontal = 0;         // steering -1 .. 1
    float tap_factor = 1;         // front-wheel drive factor
    float VerticalMassShift = 0;  // rider weight shift -1 .. 1
    float HorizontalMassShift = 0;
    bool ESPMode = false;
    bool rearBrakeOn = false;
    bool restartBike = false;      // put the rider back after a restart
    bool fullRestartBike = false;  // restart from the fixed start point
    bool reverse = false;          // the reverse gear is engaged
    bool nitro = false;            // the nitro pushes the bicycle
    bool cutMotor = false;         // a swipe brake: the motor torques drop to zero
};

}  // namespace bike
