/*
 * Chooses the race controller for a mode, puts it on the start/finish line, and later starts the
 * countdown through whichever flow is current. The two entry points share no state here except
 * RaceFlow::current, so startCountdown() needs a flow to be registered there first.
 */
#include "race/ModeControllers.h"

#include "engine/core/GameObject.h"
#include "race/Achivement_Handler.h"
#include "race/EliminationManager.h"
#include "race/LapCounter.h"
#include "race/RaceManager.h"
#include "race/RaceStatus.h"
#include "race/TimeTrailManager.h"
#include "racemodel/RaceModes.h"
#include "racemodel/TutorialGate.h"

namespace race {

namespace {
RaceFlow& addController(shell::GameModes mode, engine::GameObject& line) {
    switch (mode) {
    case shell::GameModes::checkPoint: return line.addComponent<LapCounter>();
    case shell::GameModes::elimination: return line.addComponent<EliminationManager>();
    case shell::GameModes::timetrail: return line.addComponent<TimeTrailManager>();
    // Leaves the switch for the RaceManager below, which also serves a value outside the listed
    // modes.
    case shell::GameModes::classicRace: break;
    }
    return line.addComponent<RaceManager>();
}
}  // namespace

RaceFlow& ModeControllers::attach(shell::GameModes mode, engine::GameObject& startFinish) {
    // The mode is entered first, so the controller is created with it already set.
    RaceStatus::enterMode(mode);
    RaceFlow& flow = addController(mode, startFinish);
    startFinish.addComponent<Achivement_Handler>();
    return flow;
}

bool ModeControllers::startCountdown() {
    RaceFlow* flow = RaceFlow::current.get();
    if (!flow) return false;
    // The gate may hold the callback back, so it keeps a Ref and checks it before use. True
    // therefore means that a flow was found, not that its countdown has begun.
    racemodel::TutorialGate::pass(flow->mode(), racemodel::TutorialGate::Hold::beforeCountdown,
                                  [self = engine::Ref<RaceFlow>(flow)] {
                                      if (self) self->CallWaitCorutine();
                                  });
    return true;
}

}  // namespace race
