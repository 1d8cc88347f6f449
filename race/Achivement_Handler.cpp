#include "race/Achivement_Handler.h"

#include "engine/core/ProcessState.h"

namespace race {

int Achivement_Handler::classicReports = 0;
int Achivement_Handler::lastClassicPlace = 0;

namespace {
const bool registered = engine::registerProcessReset([] {
    Achivement_Handler::classicReports = 0;
    Achivement_Handler::lastClassicPlace = 0;
});
} // namespace

void Achivement_Handler::Classic_Achivement(int place) {
    ++classicReports;
    lastClassicPlace = place;
}

} // namespace race
