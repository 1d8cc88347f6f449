#pragma once
// The burst where an item is taken: its particle system throws `count` sparks at once when it
// starts and the object is gone once the last of them has faded.
#include "engine/core/Behaviour.h"

namespace bike {

class ItemBurst : public engine::Behaviour {
public:
    int count = 36;

    void start() override;
};

}  // namespace bike
