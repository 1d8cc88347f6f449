#pragma once
// What the player's bicycle collects from the track's pick-ups: stored nitro boosts and bonus
// cash, which the race result pays on top of the prize. (The pick-ups themselves arrive with
// the power-up work; until then nothing is collected.)
#include "engine/core/Behaviour.h"

namespace engine {
class GameObject;
}

namespace bike {

class Power_Player : public engine::Behaviour {
public:
    int Boost_count = 0;                      // stored boosts, each a full nitro meter
    engine::Ref<engine::GameObject> Booster;  // on-screen boost counter, child text "boost_text"
    int Bonus_amount = 0;                     // cash collected this race
};

}  // namespace bike
