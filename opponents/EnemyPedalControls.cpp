/*
 * Turns an opponent's crank from its bicycle's speed and drive input, and pushes the bicycle's
 * body through timed stunt sequences. The bicycle and its hub are looked up once at wake and read
 * on each physics step. Cadence energy carries over between steps, filling while the drive input
 * is positive and draining afterwards. The stunt routines run beside that step as coroutines, and
 * those that raise stuntIsOn hold it across their waits and lower it at their end.
 */
#include "opponents/EnemyPedalControls.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "opponents/EnemyControlHub.h"
#include "opponents/EnemyMover.h"
#include "vehicle/CrankAssembly.h"

#include <cmath>

namespace opponents {

void EnemyPedalControls::awake() {
    if (linktobikeobj) {
        outsideControls = linktobikeobj->getComponent<EnemyControlHub>();
        linkToBike = linktobikeobj->getComponent<EnemyMover>();
    }
    if (stuntBike) stuntBikeRb = stuntBike->gameObject().getComponent<engine::Rigidbody>();
}

void EnemyPedalControls::fixedUpdate() {
    const EnemyMover* bike = linkToBike.get();
    const EnemyControlHub* hub = outsideControls.get();
    // A finished bicycle freezes crank, energy and rider alike, and so does a missing link.
    if (!bike || !hub || bike->is_stop) return;
    const float s = bike->bikeSpeed;
    if (hub->EnemyVertical > 0) {
        turnCrank(s / 3.f);
        // Filling from empty takes about 1000 steps and draining about 100, so ten steps of
        // pedalling buy one of run-on.
        if (energy < fullEnergy) energy += 0.01f;
        swayWithCrank();
    } else if (energy > 0) {
        // Run-down: the full speed-based rate at first, slower as the energy drains.
        const float d = fullEnergy - energy;
        // At 30 km/h with energy 4, d is 6 and the crank turns (30 - 6) / 3 = 8 degrees; with full
        // energy it would turn 10.
        turnCrank((s - d) / 3.f);
        energy -= 0.1f;
    }
    if (veloMan) {
        glm::vec3 p = veloMan->localPosition();
        // Written after the sway, so the steering input has the last word on the sideways
        // position: input 0.5 gives 0.05, with y and z kept.
        p.x = hub->EnemyHorizontal / 10.f;
        veloMan->setLocalPosition(p);
    }
}

void EnemyPedalControls::turnCrank(float degrees) { vehicle::turnCrank(transform(), pedalLeft, pedalRight, degrees); }

void EnemyPedalControls::swayWithCrank() { vehicle::swayWithCrank(transform(), CoM, veloMan); }

void EnemyPedalControls::playRider(const char* trigger) {
    if (riderTrigger) riderTrigger(trigger);
}

// ---------------------------------------------------------------------------------------
// Stunts. Each force and torque is one push of the default force mode, at the listed moment
// after the stunt began. The moments are kept from the start, so the waits' rounding up to
// whole frames does not add up along a sequence.

namespace {
double now() { return engine::Engine::current().timeState().time; }
// Waits only for what is left until the moment: if the wait for 0.1 s ends at 0.12 s, the one for
// 0.3 s lasts 0.18 s.
engine::WaitAwaiter at(double start, double moment) { return engine::seconds(start + moment - now()); }
}  // namespace

engine::Routine EnemyPedalControls::StuntBunnyHope() {
    const double start = now();
    playRider("bannyhope");
    if (stuntBikeRb) stuntBikeRb->addForce(glm::vec3(0, 1, 0) * 40000.f);
    co_await at(start, 0.1);
    if (stuntBikeRb) stuntBikeRb->addTorque(transform().right() * -14000.f);
    co_await at(start, 0.3);
    if (stuntBikeRb) stuntBikeRb->addTorque(transform().right() * 20000.f);
}

engine::Routine EnemyPedalControls::StuntBackFlip360() {
    const double start = now();
    playRider("backflip360");
    stuntIsOn = true;
    inStunt = true;
    // Eleven pushes, from 0 to 1.0 s; the flags then stay up for another 0.7 s, which keeps the
    // bicycle's crash test suspended after the last push.
    for (int pulse = 0; pulse < 11; ++pulse) {
        if (pulse > 0) co_await at(start, 0.1 * pulse);
        if (stuntBikeRb) stuntBikeRb->addTorque(transform().right() * -2500000.f);
    }
    co_await at(start, 1.7);
    stuntIsOn = false;
    inStunt = false;
}

engine::Routine EnemyPedalControls::StuntTurnLeft180() {
    const double start = now();
    playRider("rightflip180");
    stuntIsOn = true;
    inStunt = true;
    for (int pulse = 0; pulse < 6; ++pulse) {
        if (pulse > 0) co_await at(start, 0.1 * pulse);
        if (stuntBikeRb) stuntBikeRb->addRelativeTorque(glm::vec3(0, 1, 0) * 10000.f);
    }
    co_await at(start, 1.2);
    stuntIsOn = false;
    inStunt = false;
}

engine::Routine EnemyPedalControls::StuntBunnyShiftRight() {
    const double start = now();
    playRider("bannyhope");
    if (stuntBikeRb) stuntBikeRb->addForce(glm::vec3(0, 1, 0) * 45000.f);
    co_await at(start, 0.1);
    if (stuntBikeRb) stuntBikeRb->addRelativeTorque(glm::vec3(1, 0, 0) * -4000.f);
    co_await at(start, 0.2);
    if (stuntBikeRb) stuntBikeRb->addRelativeTorque(glm::vec3(0, 1, 0) * 1000.f);
    co_await at(start, 0.3);
    if (stuntBikeRb) stuntBikeRb->addRelativeForce(glm::vec3(1, 0, 0) * 24000.f);
    co_await at(start, 0.5);
    if (stuntBikeRb) stuntBikeRb->addRelativeTorque(glm::vec3(0, 1, 0) * -3000.f);
}

engine::Routine EnemyPedalControls::StuntHoldForOneSecond() {
    const double start = now();
    stuntIsOn = true;
    co_await at(start, 0.5);
    // A rotating stunt that runs alongside keeps the flag until it ends itself.
    if (!inStunt) stuntIsOn = false;
}

}  // namespace opponents
