#include "engine/ui/UiInput.h"

#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"

namespace engine::ui {

void routeInput(const Input& input, EventSystem& ui) {
    // Hit tests need the canvases laid out for this screen; a frame without pointer events
    // needs nothing (walking the canvases every frame would cost a headless race a third).
    if (!input.pointerEvents().empty()) ui.setScreenSize(input.screenWidth(), input.screenHeight());
    for (const PointerEvent& e : input.pointerEvents()) {
        switch (e.type) {
        case PointerEvent::Type::Down: ui.pointerDown(e.fingerId, e.position); break;
        case PointerEvent::Type::Move: ui.pointerMove(e.fingerId, e.position); break;
        case PointerEvent::Type::Up: ui.pointerUp(e.fingerId, e.position); break;
        }
    }
    if (!input.inputString().empty()) ui.textInput(input.inputString());
    if (input.getKeyDown(Key::Backspace)) ui.keyBackspace();
    if (input.getKeyDown(Key::Return)) ui.keyReturn();
}

}  // namespace engine::ui
