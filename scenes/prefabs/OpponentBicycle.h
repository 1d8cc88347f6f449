#pragma once
// The opponent's bicycle: the bicycle every rider sits on (BicycleBody), built from the
// opponents' numbers in data/bicycles.json, with the opponent's components, its rider's
// stand-in and its route.
//
// The root carries everything the race finds by tag: tag "Enemy", the bicycle's colliders
// (the prefab has none on its children, so findGameObjectsWithTag("Enemy") returns opponent
// roots and nothing else, and whatever touches the bicycle reads "Enemy"), the rigid body, EnemyControlHub, Car,
// CarEngine and EnemyMover. The parts are at the bicycle's child paths (see BicycleBody.h); the opponent's own:
//   bicycle_fullSusp_body/handlebar   EnemyMover's steeringWheel: the sensor rays start here
//   bicycle_fullSusp_body/fork        EnemyMover's suspensionFront_down
//   bicycle_fullSusp_body/crank       EnemyPedalControls, turning pedal_left and pedal_right
//   char_anim_Enemy                   the rider's body (swayed by the crank)
//
// The route is a separate object "path" at the scene's root (it must not ride along with the
// bicycle): one child per point, in riding order. Destroying the opponent leaves it behind.
//
// What the scene must provide: ground colliders for the wheels, the race's waypoint node
// triggers, and the Car's nbWaypoint and first lastWaypoint (set them on the returned
// object's Car); tags "Barrier" (on barriers at least 1 m tall: the rays run 0.8 m above
// the road) and "Player" on the colliders opponents should steer round. The looks are the
// scene's too (dressBicycle).
#include "engine/core/GameObject.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <vector>

namespace vehicle {
struct BicycleTuning;
}

namespace scenes {

class TrackLayout;
struct TrackFrame;

/// Metres between route points. Close enough that a rider on its line passes each point within
/// 1 m, and that the bearing to the next point stays under the sharp-turn limit (5 degrees of
/// steering) on the tracks' bends.
inline constexpr float opponentRouteSpacing = 4.f;

/// Metres right of the centre line for rider `index` of `riders`: the field spread evenly
/// across the road, 1.5 m clear of either edge.
float opponentLineOffset(int index, int riders, float roadWidth);
/// One line for each grid slot of `grid` (TrackLayout::startGrid): the evenly spread lines,
/// dealt left to right by where the slots stand across the road, so riders start on their own
/// line and no two share one.
std::vector<float> opponentLinesForGrid(const TrackLayout& layout, const std::vector<TrackFrame>& grid);
/// How far a line keeps from the middle of a barrier (half a barrier and a rider) and of a
/// cone, m.
inline constexpr float kBarrierClearance = 2.f;
inline constexpr float kConeClearance = 1.f;
/// Where the line `offset` metres right of the centre line runs at `s`: moved over, with all
/// the lines in their order, to leave room beside the layout's barriers and cones, and eased
/// in and out over some 45 m, gently enough that riders keep their speed.
float opponentLineAt(const TrackLayout& layout, float s, float offset);
/// The route `offset` metres right of the centre line round `layout`, round its obstacles
/// (opponentLineAt).
std::vector<glm::vec3> opponentRoute(const TrackLayout& layout, float offset);

/// Builds an opponent standing at `pos` facing `rot` (forward = +z), riding `route` (world
/// points, in order, wrapping from the last to the first). Returns the bicycle's root.
engine::GameObject& buildOpponentBicycle(const glm::vec3& pos, const glm::quat& rot, std::vector<glm::vec3> route);
/// The same with other numbers than the catalog's.
engine::GameObject& buildOpponentBicycle(const glm::vec3& pos, const glm::quat& rot, std::vector<glm::vec3> route,
                                         const vehicle::BicycleTuning& tuning);

}  // namespace scenes
