#include "frontend/startScript.h"

#include "engine/core/ProcessState.h"

#include <algorithm>

namespace frontend {

int startScript::targetlap = 1;
float startScript::targettime = 150;
float startScript::targetSpeed = 0;
float startScript::istPrizeValue = 0;
float startScript::sndPrizeValue = 0;
float startScript::thirdPrizeValue = 0;

namespace {
const bool registered = engine::registerProcessReset([] {
    startScript::targetlap = 1;
    startScript::targettime = 150;
    startScript::targetSpeed = 0;
    startScript::istPrizeValue = startScript::sndPrizeValue = startScript::thirdPrizeValue = 0;
});
} // namespace

void startScript::setRaceParameters(shell::GameModes, int laps) {
    // The classic draw for now; each mode's own draw comes with the menu's race set-up.
    targetlap = std::clamp(laps, 1, 3);
    targettime = 150.f * static_cast<float>(targetlap);
    istPrizeValue = 7500;
    sndPrizeValue = 5000;
    thirdPrizeValue = 3500;
}

} // namespace frontend
