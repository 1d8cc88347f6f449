#pragma once
// The elimination race's controller: the last rider drops out after each third of the race
// time. (Its race flow lands with the elimination mode; the throttle driver already reads
// whether its clock runs.)
#include "engine/core/Behaviour.h"

namespace race {

class EliminationManager : public engine::Behaviour {
public:
    static engine::Ref<EliminationManager> eliminationManager;
    bool canStartCountDown = false;

    void awake() override { eliminationManager = this; }
};

}  // namespace race
