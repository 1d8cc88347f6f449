#pragma once
// How a bicycle looks: a frame, fork, handlebar, saddle and two spoked wheels in a colour,
// hung on a bicycle body as children (they carry no colliders).
#include <glm/glm.hpp>

namespace engine {
class GameObject;
}

namespace scenes {

void dressBicycle(engine::GameObject& bike, const glm::vec4& colour);
/// The colour of the n-th opponent (1-based), distinct for eight riders.
glm::vec4 opponentColour(int n);

} // namespace scenes
