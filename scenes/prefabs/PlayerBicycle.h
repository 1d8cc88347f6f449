#pragma once
// The player's bicycle and the scene object that carries the player's controls.
//
// buildPlayerBicycle: the shared bicycle body tagged "Player", with the bicycle physics
// (bicycle_code) wired to its wheels, marker and handlebar, the pedal assembly on the
// crank, the pick-up holder and the rider record.
//
// buildGameScenario: "gameScenario" with the control hub, the input source (PlayerInput),
// the touch and key controls, and the swipe detector and drawer. The on-screen reverse and
// nitro buttons (Click_Event, ClickScript) and the twin joystick are the HUD's.
#include "engine/core/GameObject.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace scenes {

engine::GameObject& buildPlayerBicycle(const glm::vec3& pos, const glm::quat& rot = {});
engine::GameObject& buildGameScenario();

} // namespace scenes
