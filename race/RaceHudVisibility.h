#pragma once
// Clears the race read-outs and controls away once the race is over, so the result panel
// stands alone over the finish instead of on top of chips that no longer matter.
#include "engine/core/Behaviour.h"

namespace race {

class RaceHudVisibility : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> raceGroup;  // everything shown while racing

    void lateUpdate() override;
};

}  // namespace race
