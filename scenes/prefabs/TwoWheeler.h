#pragma once
// A test two-wheeler: a 90 kg frame on two wheel colliders, 1.05 m apart, for exercising the
// wheel physics and for benchmarks and samples. No race rides it: the race's bicycles are
// built by buildBicycle (BicycleBody.h). Its root stands at `pos` with the wheels' contacts at
// ground level there; forward is the root's +z.
//
// It stays upright the way our bicycles do: the centre of mass is set 0.3 m below the wheel
// contacts, so the frame hangs from its contact line like a pendulum and a steered bicycle
// leans into the turn; a high angular drag damps the swing. Children:
//   wheels/coll_front_wheel   steered with steerAngle
//   wheels/coll_rear_wheel    driven with motorTorque, braked with brakeTorque
#include "engine/core/GameObject.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace scenes {

engine::GameObject& buildTwoWheeler(const glm::vec3& pos, const glm::quat& rot = {});

}  // namespace scenes
