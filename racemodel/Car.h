#pragma once
// The rider record every racer carries. It counts the waypoint nodes and laps its racer
// passes, samples its speed every physics step, and reduces both to one number, the race
// distance, from which the race order is computed:
//   distance = metres past the last node counted + 100 x that node's number + 100000 x laps
//
// Counting nodes. Only a node ahead counts: the rider's next node, or one a little further on
// (up to NODE_WINDOW nodes ahead, and never as far as half a lap) when it rode past a trigger
// without touching it. A counted node becomes the last node (currentWaypoint, lastWaypoint,
// cpt_waypoint); the nodes it jumped over count as passed. Entering a node behind the rider
// (backing up, riding the wrong way, lingering in a trigger) or one further ahead than the
// window (a short cut) changes nothing, so the race distance never grows the wrong way.
//
// Laps. A lap counts when the counting carries on past node N, the last of the lap, onto
// node 1 again (or, had node 1's trigger been missed, a node within the window after it): the
// whole lap was passed in order. At the start the racers stand before node 1 with nothing
// counted, so entering node 1 then counts no lap. Closing a lap raises wholeLapPassed, grows
// currentLap, raises lapCompleted and then closes the lap's speed samples.
//
// Speed samples are kept as a running sum and count, not a list: a rider that never closes
// another lap (a finished race left running) samples for ever in constant memory.
//
// Metres past the last node: the straight line from it, read only on the side the node faces
// (down the course); a rider behind its last node reads 0 metres.
#include "engine/core/Behaviour.h"
#include "engine/core/RunningMean.h"

#include <cstdint>
#include <vector>

namespace engine {
class GameObject;
class Rigidbody;
class Transform;
}  // namespace engine

namespace racemodel {

class Car : public engine::Behaviour {
public:
    std::int32_t currentWaypoint = 0;  // number of the last node counted (0: none yet)
    std::int32_t currentLap = 0;
    float currentSpeed = 0;                       // km/h, whole number
    engine::Ref<engine::Transform> lastWaypoint;  // the last node counted: the race distance's reference
    std::int32_t nbWaypoint = 0;                  // nodes in a lap
    std::int32_t cpt_waypoint = 0;                // nodes of this lap counted so far
    float totalDistance = 0;
    engine::RunningMean speeds;                      // this lap's samples, one per physics step
    std::vector<float> AvgSpeedsInLaps;              // one average per completed lap
    static constexpr std::size_t lapsReserved = 16;  // room made at start: a lap then allocates nothing
    std::vector<engine::Ref<engine::GameObject>> items;
    bool lapComplete = false;
    float distanceTojustify = 0;
    std::int32_t roundCounter = 0;
    float distance = 0;  // from the last position query or order refresh

    static constexpr std::int32_t WAYPOINT_VALUE = 100;
    static constexpr std::int32_t LAP_VALUE = 100000;
    /// How far ahead of the next node a node still counts (1: only the next one).
    static constexpr std::int32_t NODE_WINDOW = 3;

    void start() override;
    void fixedUpdate() override;
    void onTriggerEnter(engine::Collider& other) override;

    float GetDistance() const;
    /// How far beyond the last node counted the race order reckons this racer: the straight
    /// distance from the node, 0 while it is still short of the node's line.
    float metresPastLastNode() const;
    /// 1 + the number of racers in `all` that are strictly further along.
    std::int32_t GetCarPosition(const std::vector<engine::Ref<Car>>& all);
    /// Mean of this lap's samples, appended to AvgSpeedsInLaps; the samples are cleared.
    float returnAverage();
    /// Sum of the lap averages divided by the race's target lap count.
    float Avg_SpeedInlaps(int target);

    bool isPlayer() const;
    /// Enters a waypoint node numbered `node` (what a node trigger does).
    void passNode(int node, engine::Transform& nodeTransform);
    /// How many nodes on from the last one counted `node` lies: 1 for the next node, up to
    /// nbWaypoint for the last one counted itself; 0 when `node` is no node of the lap.
    std::int32_t nodesAhead(int node) const;

private:
    std::int32_t nodeWindow() const;

    engine::Rigidbody* body_ = nullptr;
};

}  // namespace racemodel
