#include "bike/SoundManager.h"

#include "engine/core/ProcessState.h"
#include "racemodel/Car.h"
#include "racemodel/RaceEvents.h"

namespace bike {

engine::Ref<SoundManager> SoundManager::instance;

namespace {
const bool registered = engine::registerProcessReset([] { SoundManager::instance.reset(); });
}  // namespace

void SoundManager::awake() {
    instance = this;
    auto cheerThePlayer = [this](racemodel::Car& rider) {
        if (rider.isPlayer()) crowd_sound();
    };
    wholeLap_ = racemodel::RaceEvents::wholeLapPassed.subscribe(cheerThePlayer);
    lap_ = racemodel::RaceEvents::lapCompleted.subscribe(cheerThePlayer);
    countdown_ = racemodel::RaceEvents::countdownStep.subscribe([this](int step) { countdownCall(step); });
    impact_ = racemodel::RaceEvents::impact.subscribe([this](std::string_view tag) { impactSound(tag); });
    nitro_ = racemodel::RaceEvents::nitro.subscribe([this](bool on) {
        if (on) loop_start(boost);
        else loop_stop();
    });
}

void SoundManager::onDestroy() {
    wholeLap_.reset();
    lap_.reset();
    countdown_.reset();
    impact_.reset();
    nitro_.reset();
}

// What the player's bicycle knocked into, by the other collider's tag; anything else is silent.
void SoundManager::impactSound(std::string_view tag) {
    if (tag == "Enemy") enemy_cycle_sound();
    else if (tag == "Wall") track_sound();
    else if (tag == "Barrier") barrier_sound();
    else if (tag == "Cone") cone_sound();
}

void SoundManager::countdownCall(int step) {
    switch (step) {
    case 0: three_sound(); break;
    case 1: two_sound(); break;
    case 2: one_sound(); break;
    case 3: now_sound(); break;
    default: break;
    }
}

}  // namespace bike
