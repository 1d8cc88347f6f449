#pragma once
// Hands this frame's pointer events, typed text and editing keys from the input layer to the
// UI, so touches reach buttons and Input::touches() alike.
namespace engine {
class Input;
}

namespace engine::ui {

class EventSystem;

void routeInput(const Input& input, EventSystem& ui);

}  // namespace engine::ui
