#pragma once
// The rider's clips and controller, made in code for either naming scheme. Layers, in order:
//   0 "Pedal"     a blend tree on "moveAlong" (-1 coasting upright, 0 riding, 1 sprinting
//                 out of the saddle), its phase locked to the crank: "pedalPhase" (0..1);
//   1 "Lean"      a blend tree on "lean" (-1 left .. 1 right): the spine and head roll;
//   2 "Reverse"   pedalling backwards (weight set by the rider: 0 unless in reverse);
//   3 "LowSpeed"  the right foot put down on the road (weight: how slow the bicycle is);
//   4 "Stunts"    nothing, until one of the triggers "bunnyHop", "manual", "backflip360",
//                 "rightflip180" plays its clip once.
// Parameters: floats "lean", "moveAlong", "reverseSpeed", "pedalPhase"; the four triggers.
#include <memory>

namespace engine {
class Animator;
}

namespace scenes {

struct RiderScheme;

/// Fills `animator` (skeleton already bound) with the rider's layers, states and parameters.
void buildRiderController(engine::Animator& animator, const RiderScheme& scheme);

}  // namespace scenes
