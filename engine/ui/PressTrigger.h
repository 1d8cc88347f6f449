#pragma once
// Calls its functions when a finger goes down on its object and when that finger comes up:
// for controls that act while held (a nitro button, a reverse button), where a click would
// come too late. Put it on the graphic that takes the touch.
#include "engine/core/Behaviour.h"
#include "engine/ui/PointerDownHandler.h"
#include "engine/ui/PointerUpHandler.h"

#include <functional>

namespace engine::ui {

class PressTrigger final : public Behaviour, public PointerDownHandler, public PointerUpHandler {
public:
    std::function<void()> onDown;
    std::function<void()> onUp;

    void onPointerDown(const PointerEventData&) override {
        if (onDown) onDown();
    }
    void onPointerUp(const PointerEventData&) override {
        if (onUp) onUp();
    }
};

}  // namespace engine::ui
