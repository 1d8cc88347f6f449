#include "frontend/startScript.h"

#include "engine/core/Engine.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Random.h"
#include "racemodel/RaceModes.h"
#include "shell/PlayerPrefsScript.h"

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
}  // namespace

void startScript::setRaceParameters(shell::GameModes mode, int laps) {
    targetlap = std::clamp(laps, 1, 3);
    targettime = kSecondsPerLap * static_cast<float>(targetlap);
    switch (racemodel::raceMode(mode).parameters) {
    case racemodel::ParameterDraw::fixedPrizes:
        istPrizeValue = 7500;
        sndPrizeValue = 5000;
        thirdPrizeValue = 3500;
        break;
    case racemodel::ParameterDraw::targetSpeedPrizes: drawTargetSpeedPrizes(); break;
    }
}

void startScript::drawTargetSpeedPrizes() {
    if (shell::PlayerPrefsScript::is_tutorial) {
        targetSpeed = kTutorialTargetSpeed;
    } else {
        const int pick = engine::Engine::current().random().range(0, static_cast<int>(targetavgspeedsRandom.size()));
        targetSpeed = targetavgspeedsRandom[static_cast<std::size_t>(pick)];
    }
    istPrizeValue = targetSpeed * 100;
    sndPrizeValue = istPrizeValue * 0.75f;
    thirdPrizeValue = istPrizeValue * 0.5f;
}

}  // namespace frontend
