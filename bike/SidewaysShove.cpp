/*
 * Spends left_ step by step, applying a roll torque independent of mass until it runs out; without
 * a rigidbody neither happens.
 */
#include "bike/SidewaysShove.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"

namespace bike {

void SidewaysShove::awake() { body_ = getComponent<engine::Rigidbody>(); }

void SidewaysShove::fixedUpdate() {
    if (left_ <= 0.f || !body_) return;
    left_ -= engine::Time::deltaTime();
    body_->addRelativeTorque({0.f, 0.f, rollAcceleration}, engine::ForceMode::Acceleration);
}

}  // namespace bike
