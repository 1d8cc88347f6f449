#pragma once
// The elimination race on "EliminationMode": the shared race flow (RaceFlow) with the race
// clock split in three. When the clock reaches two thirds and one third of the race time left,
// the rider in last place is eliminated: a pop-up names them ("Sam is Eliminated. "), they
// leave the ranked riders and the race order before their bicycle is removed, and the
// standings board shrinks. An eliminated player loses at once. The first three win, on
// finishing the laps or when the clock runs out.
#include "race/RaceFlow.h"

namespace race {

class Game_Statics;

class EliminationManager : public RaceFlow {
public:
    engine::Ref<engine::ui::Text> lapSpeedTxt;
    engine::Ref<engine::ui::Text> lastLapAvgSpeedText, lastLapDistanceText, lastLapAvgSpeedLooseText,
        lastLapAvgDistanceLooseText;
    engine::Ref<engine::ui::Image> elimination_image;  // the elimination pop-up; child text "lastLapSpeed"
    float timeToAppear = 5;
    float timeWhenDisappear = 0;
    engine::Ref<engine::GameObject> bikeRideOn;
    engine::Ref<engine::ui::Text> wonamountTextWin, looseamountTextFailed;
    engine::Ref<Game_Statics> game_statics;
    float& startTimerRandom = startTimer;  // the race clock, seconds left
    int& targetlap = target_lap;
    float intervalAmount = 0;    // one elimination interval: a third of the race time
    float timerInitialiser = 0;  // the clock value that opens the next elimination, plus one interval
    engine::Ref<racemodel::Car> lastEliminatedcar;

    static engine::Ref<EliminationManager> eliminationManager;

    EliminationManager();

    void awake() override;
    engine::Ref<engine::ui::Text>& speedText() override { return lapSpeedTxt; }
    void ShowScoreAfterLApComplete() { ShowScore(); }

protected:
    void decide() override;
    void writeHeadlines(float average) override;
};

}  // namespace race
