#pragma once
// The rider record every racer carries. It counts the waypoint nodes and laps its racer
// passes, samples its speed every physics step, and reduces both to one number, the race
// distance, from which the race order is computed:
//   distance = |position - last node passed in sequence| + 100 x node + 100000 x laps
// A lap counts only when every node of the lap was passed in order and node 1 is entered again.
#include "engine/core/Behaviour.h"

#include <cstdint>
#include <vector>

namespace engine {
class GameObject;
class Rigidbody;
class Transform;
}

namespace racemodel {

class Car : public engine::Behaviour {
public:
    std::int32_t currentWaypoint = 0;
    std::int32_t currentLap = 0;
    float currentSpeed = 0;                      // km/h, whole number
    engine::Ref<engine::Transform> lastWaypoint;  // reference point of the race distance
    std::int32_t nbWaypoint = 0;                 // nodes in a lap
    std::int32_t cpt_waypoint = 0;               // nodes of this lap passed in sequence
    float totalDistance = 0;
    std::vector<float> speeds;                   // this lap's samples, one per physics step
    std::vector<float> AvgSpeedsInLaps;          // one average per completed lap
    std::vector<engine::Ref<engine::GameObject>> items;
    bool lapComplete = false;
    float distanceTojustify = 0;
    std::int32_t roundCounter = 0;
    float distance = 0;                          // from the last position query

    static constexpr std::int32_t WAYPOINT_VALUE = 100;
    static constexpr std::int32_t LAP_VALUE = 100000;

    void start() override;
    void fixedUpdate() override;
    void onTriggerEnter(engine::Collider& other) override;

    float GetDistance() const;
    /// 1 + the number of racers in `all` that are strictly further along.
    std::int32_t GetCarPosition(const std::vector<engine::Ref<Car>>& all);
    /// Mean of this lap's samples, appended to AvgSpeedsInLaps; the samples are cleared.
    float returnAverage();
    /// Sum of the lap averages divided by the race's target lap count.
    float Avg_SpeedInlaps(int target);

    bool isPlayer() const;
    /// Enters a waypoint node numbered `node` (what a node trigger does).
    void passNode(int node, engine::Transform& nodeTransform);

private:
    engine::Rigidbody* body_ = nullptr;
};

} // namespace racemodel
