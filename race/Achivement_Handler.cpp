#include "race/Achivement_Handler.h"

#include "engine/core/ProcessState.h"
#include "race/RaceStatus.h"
#include "racemodel/RaceEvents.h"

namespace race {

engine::Ref<Achivement_Handler> Achivement_Handler::instance;
int Achivement_Handler::classicReports = 0;
int Achivement_Handler::lastClassicPlace = 0;

namespace {
const bool registered = engine::registerProcessReset([] {
    Achivement_Handler::instance.reset();
    Achivement_Handler::classicReports = 0;
    Achivement_Handler::lastClassicPlace = 0;
});
}  // namespace

void Achivement_Handler::awake() {
    instance = this;
    decided_ = racemodel::RaceEvents::raceDecided.subscribe([this](int place, bool) { podiumPlace(place); });
}

void Achivement_Handler::onDestroy() { decided_.reset(); }

void Achivement_Handler::podiumPlace(int place) {
    if (place < 1 || place > 3) return;
    // The checkpoint, elimination and time-trial counters join with their modes.
    if (RaceStatus::mode() == shell::GameModes::classicRace) Classic_Achivement(place);
}

void Achivement_Handler::Classic_Achivement(int place) {
    ++classicReports;
    lastClassicPlace = place;
}

}  // namespace race
