/*
 * Recognises waypoint nodes by a name test followed by a strict parse of the tag; the object
 * overload only feeds the text one.
 */
#include "racemodel/WaypointNode.h"

#include "engine/core/GameObject.h"

#include <charconv>

namespace racemodel {

std::optional<int> waypointNodeNumber(std::string_view name, std::string_view tag) {
    if (name.find("node") == std::string_view::npos) return std::nullopt;
    int number = 0;
    const char* end = tag.data() + tag.size();
    const auto [stop, error] = std::from_chars(tag.data(), end, number);
    // The whole tag must be digits: "12" gives 12, while "12a" stops early, "" fails to parse and
    // "0" is below 1.
    if (error != std::errc() || stop != end || number < 1) return std::nullopt;
    return number;
}

std::optional<int> waypointNodeNumber(const engine::GameObject& object) {
    return waypointNodeNumber(object.name(), object.tag());
}

}  // namespace racemodel
