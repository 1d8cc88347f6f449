/*
 * Maps pointer positions on two on-screen pads to stick vectors and writes these straight into the
 * control hub. A press on the stick goes through the same path as a drag, while named buttons
 * raise hub flags instead. Values stay in the hub until the next drag or until OnPointerUp zeroes
 * them.
 */
#include "bike/mobileControls.h"

#include "bike/controlHub.h"
#include "engine/core/GameObject.h"

namespace bike {

namespace {
constexpr float leftStickTopPixels = 170.f;
}  // namespace

void mobileControls::start() {
    if (engine::GameObject* scenario = engine::GameObject::find("gameScenario"))
        outsideControls = scenario->getComponent<controlHub>();
}

// The pad's local point over its size runs -1..0 across and 0..1 up from the bottom-right
// pivot; the stick maps it to -1..1 on both axes, no longer than 1.
glm::vec3 mobileControls::stickVector(const JoystickPad& pad, glm::vec2 pointer) {
    // Divides by the pad size, so OnDrag checks that both sides are above 0 first. On a 200 pixel
    // pad, a pointer 100 left of and 100 above the pivot gives p = (-0.5, 0.5), hence a centred
    // stick.
    const glm::vec2 p = (pointer - pad.pivot) / pad.size;
    glm::vec3 v(2.f * p.x + 1.f, 0.f, 2.f * p.y - 1.f);
    // Corners would exceed full deflection: (1, 1) has length 1.41 and is scaled to about (0.71,
    // 0.71).
    if (glm::length(v) > 1.f) v = glm::normalize(v);
    return v;
}

// Scales by half the pad, so full deflection moves the knob 100 pixels on a 200 pixel pad.
glm::vec2 mobileControls::knobFor(const JoystickPad& pad, const glm::vec3& v) {
    return {v.x * pad.size.x / 2.f, v.z * pad.size.y / 2.f};
}

void mobileControls::OnDrag(glm::vec2 pointer, float screenWidth) {
    if (!outsideControls) return;
    // Both half tests are strict, so a pointer exactly on the centre line moves neither stick.
    if (bgImgJoyRight.size.x > 0 && bgImgJoyRight.size.y > 0 && pointer.x > screenWidth / 2.f) {
        inputVector = stickVector(bgImgJoyRight, pointer);
        bgImgJoyRight.knobPosition = knobFor(bgImgJoyRight, inputVector);
        outsideControls->Vertical = inputVector.z;
        outsideControls->Horizontal = inputVector.x;
    }
    if (bgImgJoyLeft.size.x > 0 && bgImgJoyLeft.size.y > 0 && pointer.x < screenWidth / 2.f &&
        pointer.y < leftStickTopPixels) {
        inputVectorLeft = stickVector(bgImgJoyLeft, pointer);
        bgImgJoyLeft.knobPosition = knobFor(bgImgJoyLeft, inputVectorLeft);
        outsideControls->VerticalMassShift = inputVectorLeft.z;
        outsideControls->HorizontalMassShift = inputVectorLeft.x;
    }
}

void mobileControls::OnPointerDown(glm::vec2 pointer, const std::string& objectUnderPointer, float screenWidth) {
    if (!outsideControls) return;
    if (objectUnderPointer == "Stick") OnDrag(pointer, screenWidth);
    else if (objectUnderPointer == "Button_X") outsideControls->rearBrakeOn = true;
    else if (objectUnderPointer == "Button_R") outsideControls->restartBike = true;
    else if (objectUnderPointer == "Button_Rf") outsideControls->fullRestartBike = true;
    // "Button_E" and "Button_rev" are recognised buttons with nothing to drive.
}

// Takes no pointer, so lifting one finger releases both sticks and all three buttons. The sticks
// are centred even without a hub.
void mobileControls::OnPointerUp() {
    inputVector = inputVectorLeft = glm::vec3(0.f);
    bgImgJoyRight.knobPosition = bgImgJoyLeft.knobPosition = glm::vec2(0.f);
    if (!outsideControls) return;
    controlHub& hub = *outsideControls;
    hub.rearBrakeOn = hub.restartBike = hub.fullRestartBike = false;
    hub.Vertical = hub.Horizontal = hub.VerticalMassShift = hub.HorizontalMassShift = 0.f;
}

}  // namespace bike
