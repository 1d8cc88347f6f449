#pragma once
// Implemented by components that react to a pointer going down on them (a held nitro
// button starts boosting).
// The event system sends it to the nearest object, from the topmost raycast-target
// graphic under the pointer up through its parents, with an enabled component implementing it.
#include "engine/ui/PointerEventData.h"

namespace engine::ui {

class PointerDownHandler {
public:
    virtual ~PointerDownHandler() = default;
    virtual void onPointerDown(const PointerEventData& e) = 0;
};

}  // namespace engine::ui
