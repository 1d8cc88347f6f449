/*
 * Steps the race clock and prints it, using the HUD's time-out text where there is one.
 */
#include "race/RaceClock.h"

#include "engine/core/Format.h"
#include "engine/ui/Text.h"
#include "racemodel/RaceModes.h"

namespace race {

void RaceClock::runDown(float& secondsLeft, float dt) {
    // With 0.01 left, a step of 0.02 leaves -0.01, and the next call sets 0.
    if (secondsLeft > 0) secondsLeft -= dt;
    else if (secondsLeft < 0) secondsLeft = 0;
}

void RaceClock::write(const engine::Ref<engine::ui::Text>& text, float secondsLeft, const racemodel::HudVariant& hud) {
    if (!text) return;
    if (ranOut(secondsLeft) && hud.clockAtTimeOut) text->setText(hud.clockAtTimeOut);
    else text->setText(engine::format::clock(secondsLeft));
}

}  // namespace race
