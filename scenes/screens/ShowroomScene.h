#pragma once
// "showroom": the renderer's display piece. Rolling ground, a ribbon track, lit shapes, a
// two-wheeler on a plinth, particles, a path line, a turntable camera and a second camera
// in the top-right corner.

namespace scenes {

inline constexpr const char* kShowroomScene = "showroom";

void buildShowroomScene();

}  // namespace scenes
