#pragma once
// Implemented by components that follow a pointer that went down on them (a joystick):
// onBeginDrag at its first move, onDrag at every move, onEndDrag when it is lifted,
// wherever the pointer then is. Found like the other handlers, from the press target up.
#include "engine/ui/PointerEventData.h"

namespace engine::ui {

class DragHandler {
public:
    virtual ~DragHandler() = default;
    virtual void onBeginDrag(const PointerEventData&) {}
    virtual void onDrag(const PointerEventData& e) = 0;
    virtual void onEndDrag(const PointerEventData&) {}
};

}  // namespace engine::ui
