#pragma once
// The pedal assembly on the bicycle's crank. (Stand-in: the crank animation, cadence sounds
// and stunts land later; the bicycle already reads whether a stunt is in progress.)
#include "engine/core/Behaviour.h"

namespace bike {

class pedalControls : public engine::Behaviour {
public:
    bool stuntIsOn = false;  // a stunt is in progress: the bicycle neither coasts nor re-centres
};

}  // namespace bike
