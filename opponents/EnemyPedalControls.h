#pragma once
// The opponent's pedal crank. Every physics step it turns the crank and the pedals with the
// bicycle's speed while the opponent pedals (speed / 3 degrees a step, speed in km/h), lets the
// crank run on after pedalling stops while its cadence energy lasts, and sways the bicycle's
// centre-of-mass marker and the rider's body with the pedal strokes.
//
// It also holds the stunt routines: timed impulses on the bicycle body, each with its rider
// animation trigger. While a stunt runs, stuntIsOn tells the bicycle to suspend its crash test
// and its coasting and centring rules. Nothing in the game starts a stunt: they are here for
// whoever wants opponents to perform them.
//
// Wiring: linktobikeobj (the bicycle, carrying EnemyMover and EnemyControlHub), linktoriderobj
// (the rider), pedalLeft, pedalRight, CoM, veloMan (the rider's body), stuntBike (the body the
// stunts push, with its rigid body). This object's own rotation is the crank angle.
#include "engine/core/Behaviour.h"

#include <functional>
#include <string>

namespace engine {
class GameObject;
class Rigidbody;
class Transform;
}  // namespace engine

namespace opponents {

class EnemyControlHub;
class EnemyMover;

class EnemyPedalControls : public engine::Behaviour {
public:
    engine::Ref<EnemyMover> linkToBike;
    engine::Ref<engine::GameObject> pedalLeft, pedalRight;
    engine::Ref<EnemyControlHub> outsideControls;
    float energy = 0;  // cadence energy, 0 to 10: how long the crank runs on
    engine::Ref<engine::Transform> CoM;
    engine::Ref<engine::Transform> veloMan;
    engine::Ref<engine::Transform> stuntBike;
    bool stuntIsOn = false;  // a stunt is in progress (read by the bicycle)
    bool inStunt = false;    // a rotating stunt is in progress
    engine::Ref<engine::GameObject> linktobikeobj, linktoriderobj;
    engine::Ref<engine::Rigidbody> stuntBikeRb;
    /// The rider's animation trigger for a stunt (its PlayA); left empty until a rider that
    /// plays stunts is wired.
    std::function<void(const std::string&)> riderTrigger;

    static constexpr float fullEnergy = 10;

    void awake() override;
    void fixedUpdate() override;

    // Stunt routines: start one with startRoutine(StuntBackFlip360()). They may overlap; their
    // impulses add up.
    engine::Routine StuntBunnyHope();
    engine::Routine StuntBackFlip360();
    engine::Routine StuntTurnLeft180();
    engine::Routine StuntBunnyShiftRight();
    engine::Routine StuntHoldForOneSecond();
    void StuntManual() {}

private:
    void turnCrank(float degrees);
    void swayWithCrank();
    void playRider(const char* trigger);
};

}  // namespace opponents
