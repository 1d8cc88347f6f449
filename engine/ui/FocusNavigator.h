#pragma once
// Keyboard and gamepad reach a canvas's controls. The arrow keys (and the D-pad, which reads
// as them) move the focus to the nearest control in that direction; Return or the pad's A
// presses the focused button; left and right move a focused slider. Only controls a finger
// could tap right now take the focus (active, interactable, and the topmost thing under their
// centre), so the focus stays on whatever panel is open on top. `ring` is drawn around the
// focused control; it shows once a key has moved the focus and hides at the next touch or
// click, so a touch player never sees it.
#include "engine/core/Behaviour.h"

#include <glm/glm.hpp>

#include <vector>

namespace engine::ui {

class Button;
class RectTransform;
class Slider;

class FocusNavigator final : public Behaviour {
public:
    Ref<RectTransform> ring;  // a child of the canvas, drawn over everything else on it

    /// The focused control's object (a Button or a Slider), or null.
    GameObject* focused() const { return focused_.get(); }
    /// Moves the focus towards `direction` (screen axes, y up); takes the first control when
    /// none is focused or the focused one can no longer be reached.
    void move(glm::vec2 direction);
    /// Presses the focused button; false when there is none to press.
    bool press();

    void update() override;
    void lateUpdate() override;

private:
    void collectReachable();
    bool reachable(GameObject& control) const;
    GameObject* best(glm::vec2 from, glm::vec2 direction) const;
    Slider* focusedSlider() const;
    void placeRing();

    Ref<GameObject> focused_;
    bool showing_ = false;
    std::vector<GameObject*> reachable_;  // refilled on each key, reused
};

}  // namespace engine::ui
