#pragma once
// The classic race on "ClassicRaceMode": the shared race flow (RaceFlow) with the classic
// result. The race ends when the player leaves the line with the target laps done or when the
// clock runs out; the player's place in a freshly refreshed race order decides it, and only
// first place wins (second and third still earn their prize on the loss panel). The panels'
// headlines read "You Win" or "You loose" and the race's average speed; finished opponents are
// stopped one by one past the line.
#include "race/RaceFlow.h"

namespace race {

class RaceManager : public RaceFlow {
public:
    engine::Ref<engine::ui::Text> lastLapPosTextWin, lastLapDistanceTextWin, lastLapPosTextLoose,
        lastLapDistanceLooseText;
    std::string winnerString;
    engine::Ref<engine::ui::Text> bikeSpeedText;

    static engine::Ref<RaceManager> raceManager;

    RaceManager() : RaceFlow(shell::GameModes::classicRace) {}

    void awake() override;
    engine::Ref<engine::ui::Text>& speedText() override { return bikeSpeedText; }
    void decide() override { ShowResult(); }

    /// Decides the place, the headline and the prize, and opens the result; once a race.
    void ShowResult();

protected:
    void retryTimedOut() override;
    void writeHeadlines(float average) override;
};

}  // namespace race
