#pragma once
// What a rider's bicycle holds from the track's pick-ups, on the player's and every opponent's
// bicycle: the bonus cash collected (paid with the race result) and the stored nitro boosts
// (the nitro button refills from them), and the timed effects running on the rider.
//
// The effects are routines, started by Power_Ups when an item is collected (they run on its
// routine runner, so they outlive nothing but the track):
//   sprint     waits 0.1 s, then pushes the bicycle forward every frame for `duration` s with
//              100 m/s² (150 for the player) × the frame time, except while reverse is held;
//   slow-down  takes the pedalling torque to a quarter for `duration` s and then puts back
//              the torque it found;
//   boost      the player stores one nitro refill; an opponent (who has no nitro) sprints;
//   bonus      the player earns 100 cash; the HUD read-outs follow 1.2 s later.
// Timers are the rider's own: a second sprint (or slow-down) collected while one runs sets the
// time left anew and both routines count it down, so it ends sooner for being counted twice.
// A slow-down over another remembers the already reduced torque; the two end together, and
// the last to end restores what it remembered.
#include "engine/core/Behaviour.h"
#include "engine/core/Routine.h"

#include <functional>
#include <vector>

namespace engine {
class GameObject;
namespace ui {
class Text;
}
}  // namespace engine

namespace bike {

class Power_Player : public engine::Behaviour {
public:
    bool is_sprint = false;                    // a sprint is running
    bool is_slow = false;                      // a slow-down is running
    int Bonus_amount = 0;                      // cash collected this race, read by the result
    int Boost_count = 0;                       // stored boosts, each a full nitro meter
    engine::Ref<engine::GameObject> Booster;   // on-screen boost counter, child text "boost_text"; hidden at start
    engine::Ref<engine::ui::Text> Bonus_text;  // the HUD's bonus read-out
    float time_sprint = 0;                     // s of sprint left
    float time_slow = 0;                       // s of slow-down left
    int collected = 0;                         // items this rider has run into

    /// The rider's pedalling torque (N·m), read and written by the slow-down: the bicycle's
    /// LegsPower. Wired by the prefab; a rider without it is not slowed.
    std::function<float()> legsPower;
    std::function<void(float)> setLegsPower;

    static constexpr int bonusCash = 100;
    static constexpr float playerSprintPush = 150;        // m/s² per s of frame time
    static constexpr float opponentSprintPush = 100;      // m/s² per s of frame time
    static constexpr float slowFactor = 0.25f;            // × the pedalling torque
    static constexpr float sprintDelay = 0.1f;            // s before a sprint or slow-down counts down
    static constexpr float counterAnimationDelay = 0.4f;  // s from a pick-up to the counter sound
    static constexpr float counterShowDelay = 0.8f;       // s more until the counter shows

    /// The rider is the player's (its bicycle is tagged "Player").
    bool isPlayer() const;

    /// A sprint of `duration` s (see above).
    engine::Routine sprint_power_time(float duration);
    /// A slow-down of `duration` s.
    engine::Routine slow_power_time(float duration);
    /// A stored boost for the player; a sprint of `duration` s for an opponent.
    engine::Routine Boost_power_time(float duration);
    /// 100 bonus cash for the player.
    engine::Routine Bonus_power_time();

    /// Adds to `held`, unstarted, `count` routines of each kind the effects run (the heap
    /// frames they take come back for reuse when `held` is dropped): room for that many
    /// effects of each kind running at once.
    static void holdEffectFrames(std::vector<engine::Routine>& held, int count);
};

}  // namespace bike
