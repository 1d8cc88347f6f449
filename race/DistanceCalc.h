#pragma once
// Sits on the player's bicycle: measures the distance ridden since the scene started (m),
// samples the bicycle's speed once a frame (km/h) for the race's average, and turns the
// bridges' side walls solid once the player has ridden 100 m. The walls start on a layer
// that does not collide with bicycles, so a grid start near the bridge cannot snag on them.
// The samples are a running sum and count, so a scene left running for hours (a finished
// race nobody leaves) holds constant memory.
#include "engine/core/Behaviour.h"
#include "engine/core/RunningMean.h"

#include <glm/glm.hpp>

#include <vector>

namespace engine {
class Rigidbody;
namespace ui {
class Text;
}
}  // namespace engine

namespace race {

class DistanceCalc : public engine::Behaviour {
public:
    float distanceTravelled = 0;                                    // m since the scene started
    std::vector<engine::Ref<engine::GameObject>> sideWallOnBridge;  // the bridges' wall groups
    glm::vec3 lastPosition{0.f};                                    // own position last frame
    engine::Ref<engine::ui::Text> distText;                         // the distance read-out
    engine::RunningMean speeds;                                     // one sample a frame, km/h

    static constexpr float kWallsSolidAfter = 100.f;  // m

    static engine::Ref<DistanceCalc> distanceCalc;

    void awake() override;
    void start() override;
    void update() override;

    /// The mean of the samples since the scene started or the previous call (km/h); the
    /// samples start afresh. 0 when there are none.
    float returnAverage();

private:
    void joinBridgeWalls();
    engine::Rigidbody* body_ = nullptr;
};

}  // namespace race
