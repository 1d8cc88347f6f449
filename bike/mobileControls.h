#pragma once
// An on-screen twin joystick, a second way to write the player's control hub where a scene
// places it: the right stick (right half of the screen) pedals and steers, the left stick
// (left half, bottom 170 pixels) shifts the rider's weight; named buttons brake and restart.
// Letting go anywhere centres everything.
//
// The HUD's pointer events call OnDrag / OnPointerDown / OnPointerUp with the pointer in
// screen pixels (bottom-left origin); it draws each knob at its knobPosition.
#include "engine/core/Behaviour.h"

#include <glm/glm.hpp>

#include <string>

namespace bike {

class controlHub;

/// A joystick background as laid out on screen: its pivot (bottom-right corner) and size,
/// pixels, and where its knob sits relative to the pivot.
struct JoystickPad {
    glm::vec2 pivot{0.f};
    glm::vec2 size{200.f};
    glm::vec2 knobPosition{0.f};
};

class mobileControls : public engine::Behaviour {
public:
    JoystickPad bgImgJoyRight, bgImgJoyLeft;
    glm::vec3 inputVector{0.f};      // right stick: x steering, z throttle
    glm::vec3 inputVectorLeft{0.f};  // left stick: x sideways, z fore-aft weight shift
    engine::Ref<controlHub> outsideControls;

    mobileControls() { setExecutionOrder(engine::ExecutionPhase::Controls); }

    void start() override;

    void OnDrag(glm::vec2 pointer, float screenWidth);
    /// A press on the object named `objectUnderPointer` ("Stick" drags; "Button_X" brakes,
    /// "Button_R" restarts, "Button_Rf" restarts from the start point).
    void OnPointerDown(glm::vec2 pointer, const std::string& objectUnderPointer, float screenWidth);
    void OnPointerUp();

private:
    static glm::vec3 stickVector(const JoystickPad& pad, glm::vec2 pointer);
    static glm::vec2 knobFor(const JoystickPad& pad, const glm::vec3& v);
};

}  // namespace bike
