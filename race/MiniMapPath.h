#pragma once
// The minimap: the course drawn as a closed ribbon 50 m above the world, seen from above by
// its own camera, with the player's marker. The path's points are the children of this
// object, in order around the lap. Every frame the minimap view and the marker move over
// the player, keeping their own heights.
#include "engine/core/Behaviour.h"

namespace engine {
class LineRenderer;
}

namespace race {

class MiniMapPath : public engine::Behaviour {
public:
    engine::Ref<engine::LineRenderer> lineRenderer;  // on this object
    engine::Ref<engine::GameObject> trackPath;       // this object: its children are the points
    engine::Ref<engine::GameObject> player;          // the object tagged "Player"
    engine::Ref<engine::GameObject> miniMap;         // the minimap view (its camera)
    engine::Ref<engine::GameObject> playersphere;    // the player's marker

    static constexpr float kPathHeight = 50.f;  // m
    static constexpr float kPathWidth = 15.f;   // m

    void start() override;
    void update() override;
    /// Lays the line through the path's points, closing the loop (n points give n + 1).
    void buildLine();
};

}  // namespace race
