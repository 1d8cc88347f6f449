#pragma once
// How close the race was: once the player's result is decided, the gap in seconds between the
// first and the fourth rider at that moment, that is the distance along the course between
// them divided by the fourth rider's average speed (the course it covered over the time the
// race was in play). Sits on the start/finish line next to the race flow; `print state` shows
// it as race.finishGap and the balance report collects it.
//
// Along the course: the waypoint nodes' polyline, node 1 to node N and back to node 1. A
// rider's progress is its completed laps, the polyline up to the last node it passed in order
// and its straight distance beyond that node, as the race order counts it, in metres.
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"

#include <glm/glm.hpp>

#include <optional>
#include <vector>

namespace racemodel {
class Car;
}

namespace race {

class FinishGap : public engine::Behaviour {
public:
    void awake() override;
    void onDestroy() override;
    void update() override;

    /// The gap, s; nothing before the race is decided or with fewer than four riders.
    std::optional<float> gap() const { return gap_; }
    /// Metres along the course that `car` has covered (before node 1: a little below 0).
    float progress(const racemodel::Car& car) const;

private:
    void findCourse();
    void measure();

    engine::Subscription decided_;
    std::vector<glm::vec3> nodes_;  // index n-1: node n
    std::vector<float> along_;      // metres from node 1 to node n
    float lapLength_ = 0;
    float raceTime_ = 0;  // s in play
    std::optional<float> gap_;
};

}  // namespace race
