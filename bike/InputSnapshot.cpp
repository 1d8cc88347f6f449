#include "bike/InputSnapshot.h"

#include "engine/Input.h"

namespace bike {

// The input layer is still a frame-start hook with nothing to read, so the controls see a
// quiet frame: no keys, centred axes, no touches, no tilt. When it offers its readers,
// this is the whole mapping (nothing else in bike/ touches engine::Input):
//   held / pressed     input.getKey(k) / input.getKeyDown(k) for every InputKey
//                      (arrows, W A S D, R, Space, B, X, F, V, E, Q, Right Shift)
//   horizontalAxis     input.getAxis("Horizontal");  verticalAxis  input.getAxis("Vertical")
//   touches            for i < input.touchCount(): t = input.getTouch(i);
//                      out.addTouch(t.fingerId, t.position, phase of t)  (the mouse is finger 0)
//   acceleration       input.acceleration(), accelerationAvailable  input.accelerationAvailable()
//   screen size        input.screenWidth(), input.screenHeight()
void readEngineInput(engine::Input& input, InputSnapshot& out) {
    (void)input;
    out.clearFrame();
    out.acceleration = glm::vec3(0.f);
    out.accelerationAvailable = false;
}

} // namespace bike
