#pragma once
// What the player's bicycle collects from the track's pick-ups. The race result pays the
// collected bonus cash on top of the prize. (The pick-ups themselves arrive with the
// power-up work; until then nothing is collected.)
#include "engine/Behaviour.h"

namespace bike {

class Power_Player : public engine::Behaviour {
public:
    int Bonus_amount = 0;  // cash collected this race
};

} // namespace bike
