#pragma once
// The crank assembly every bicycle carries, the player's and the opponents' alike: the crank
// turns about its axle with the two pedals counter-turning so they keep their attitude, and the
// rider's body sways with the strokes through the bicycle's centre-of-mass marker.
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace vehicle {

/// Turns `crank` forward by `degrees` about its axle; the pedals turn back by as much.
void turnCrank(engine::Transform& crank, const engine::Ref<engine::GameObject>& pedalLeft,
               const engine::Ref<engine::GameObject>& pedalRight, float degrees);

/// Moves the centre-of-mass marker between -0.02 and +0.02 m once per crank turn and tilts the
/// rider's body after it while the marker is near the middle.
void swayWithCrank(const engine::Transform& crank, const engine::Ref<engine::Transform>& CoM,
                   const engine::Ref<engine::Transform>& veloMan);

}  // namespace vehicle
