#pragma once
// Implemented by components that react to a click: a pointer that went down on them and
// came up on them again.
// The event system sends it to the nearest object, from the topmost raycast-target
// graphic under the pointer up through its parents, with an enabled component implementing it.
#include "engine/ui/PointerEventData.h"

namespace engine::ui {

class PointerClickHandler {
public:
    virtual ~PointerClickHandler() = default;
    virtual void onPointerClick(const PointerEventData& e) = 0;
};

}  // namespace engine::ui
