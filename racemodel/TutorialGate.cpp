/*
 * Decides whether a race start goes straight on or is handed to the registered tutorial step,
 * which then owns the continuation and must call it for the race to proceed.
 */
#include "racemodel/TutorialGate.h"

#include "engine/core/ProcessState.h"
#include "racemodel/RaceModes.h"
#include "shell/PlayerPrefsScript.h"

namespace racemodel {

TutorialGate::Step TutorialGate::step;

namespace {
// A process reset empties the step, so no callback from the earlier run is called afterwards.
const bool registered = engine::registerProcessReset([] { TutorialGate::step = nullptr; });
}  // namespace

bool TutorialGate::holds(const RaceMode& mode) {
    return step && shell::PlayerPrefsScript::is_tutorial && mode.countdown == CountdownStart::atIntroEndUnlessTutorial;
}

void TutorialGate::pass(const RaceMode& mode, Hold hold, std::function<void()> proceed) {
    // The holds check also proves that step is not empty; calling an empty std::function would
    // throw.
    if (holds(mode)) step(hold, std::move(proceed));
    else proceed();
}

}  // namespace racemodel
