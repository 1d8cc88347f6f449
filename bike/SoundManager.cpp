#include "bike/SoundManager.h"

#include "engine/core/ProcessState.h"
#include "racemodel/Car.h"
#include "racemodel/RaceEvents.h"

namespace bike {

engine::Ref<SoundManager> SoundManager::instance;

namespace {
const bool registered = engine::registerProcessReset([] { SoundManager::instance.reset(); });
} // namespace

void SoundManager::awake() {
    instance = this;
    auto cheerThePlayer = [this](racemodel::Car& rider) {
        if (rider.isPlayer()) crowd_sound();
    };
    wholeLap_ = racemodel::RaceEvents::wholeLapPassed.subscribe(cheerThePlayer);
    lap_ = racemodel::RaceEvents::lapCompleted.subscribe(cheerThePlayer);
}

void SoundManager::onDestroy() {
    wholeLap_.reset();
    lap_.reset();
}

} // namespace bike
