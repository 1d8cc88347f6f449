#pragma once
// The player's bicycle and the scene object that carries the player's controls.
//
// buildPlayerBicycle: the bicycle every rider sits on (BicycleBody), tagged "Player", built
// from one of the player's models in data/bicycles.json, with the bicycle physics
// (bicycle_code) wired to its wheels, marker and handlebar, the pedal assembly on the
// crank, the rear shock's animation, the pick-up holder, the rider record, the fall
// detector and the player's colours. Its restart path is the scene's "RestartNodes", when the
// track has built it before the bicycle.
//
// buildGameScenario: "gameScenario" with the control hub, the input source (PlayerInput),
// the touch and key controls, and the swipe detector and drawer. The on-screen reverse and
// nitro buttons (Click_Event, ClickScript) and the twin joystick are the HUD's.
#include "engine/core/GameObject.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace vehicle {
struct BicycleTuning;
}

namespace scenes {

/// Model `model` of the catalog (an index out of range takes the nearest model).
engine::GameObject& buildPlayerBicycle(const glm::vec3& pos, const glm::quat& rot = {}, int model = 0);
engine::GameObject& buildPlayerBicycle(const glm::vec3& pos, const glm::quat& rot,
                                       const vehicle::BicycleTuning& tuning);
engine::GameObject& buildGameScenario();

}  // namespace scenes
