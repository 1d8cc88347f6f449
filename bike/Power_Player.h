#pragma once
// What the player has picked up on the track. (Stand-in: the pick-ups themselves land later;
// the nitro button already spends the stored boosts.)
#include "engine/Behaviour.h"

namespace engine {
class GameObject;
}

namespace bike {

class Power_Player : public engine::Behaviour {
public:
    int Boost_count = 0;                     // stored boosts, each a full nitro meter
    engine::Ref<engine::GameObject> Booster;  // on-screen boost counter, child text "boost_text"
};

} // namespace bike
