#pragma once
// The burst where an item is taken: its particle system throws `count` sparks at once when it
// starts (or is woken again for reuse) and the object is put away once the last has faded.
#include "engine/core/Behaviour.h"

namespace bike {

class ItemBurst : public engine::Behaviour {
public:
    int count = 36;

    /// Throws the sparks and puts the burst away when they have faded.
    void start() override;
};

}  // namespace bike
