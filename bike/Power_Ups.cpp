#include "bike/Power_Ups.h"

#include "engine/core/ProcessState.h"
#include "racemodel/Car.h"
#include "racemodel/RaceEvents.h"

namespace bike {

engine::Ref<Power_Ups> Power_Ups::instance;

namespace {
const bool registered = engine::registerProcessReset([] { Power_Ups::instance.reset(); });
}  // namespace

void Power_Ups::awake() {
    instance = this;
    lap_ = racemodel::RaceEvents::lapCompleted.subscribe([this](racemodel::Car& rider) {
        if (rider.isPlayer()) init_power();
    });
}

}  // namespace bike
