#pragma once
// How a bicycle looks: a frame, fork, handlebar, crank, pedals, saddle and two wheels in a
// colour, hung on a bicycle body's child objects (they carry no colliders).
#include <glm/glm.hpp>

namespace engine {
class GameObject;
}

namespace scenes {

/// Hangs the meshes on a bicycle body's child objects (see BicycleBody.h for the paths).
void dressBicycle(engine::GameObject& bike, const glm::vec4& colour);
/// Gives a dressed bicycle another colour (its frame and rider share one material).
void paintBicycle(engine::GameObject& bike, const glm::vec4& colour);
/// The colour of the n-th opponent (1-based), distinct for eight riders.
glm::vec4 opponentColour(int n);

}  // namespace scenes
