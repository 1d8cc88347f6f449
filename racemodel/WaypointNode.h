#pragma once
// Waypoint nodes: the trigger volumes laid across the course that count a rider's progress.
// An object is node n when its name contains "node" (case-sensitive) and its tag is the
// decimal text of n, a whole number from 1 up ("1", "2", ... "N"; node 1 is the start/finish
// node). Everything that reads node numbers goes through here.
#include <optional>
#include <string_view>

namespace engine {
class GameObject;
}

namespace racemodel {

/// The node number of an object named `name` and tagged `tag`; none when it is no node.
std::optional<int> waypointNodeNumber(std::string_view name, std::string_view tag);

/// The node number of `object`; none when it is no node.
std::optional<int> waypointNodeNumber(const engine::GameObject& object);

}  // namespace racemodel
