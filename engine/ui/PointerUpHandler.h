#pragma once
// Implemented by components that want to hear when a pointer that went down on them is
// lifted, wherever it is lifted (a held nitro button lets go). It goes to the handler found
// at pointer down: the nearest object, from the topmost raycast-target graphic under the
// pointer up through its parents, with an enabled component implementing it.
#include "engine/ui/PointerEventData.h"

namespace engine::ui {

class PointerUpHandler {
public:
    virtual ~PointerUpHandler() = default;
    virtual void onPointerUp(const PointerEventData& e) = 0;
};

}  // namespace engine::ui
