#pragma once
// The elimination race on "EliminationMode": the shared race flow (RaceFlow) with the race
// clock split in three. When the clock reaches two thirds and one third of the race time left,
// the rider in last place is eliminated: a pop-up names them ("Sam is Eliminated. "), they
// leave the ranked riders and the race order before their bicycle is removed, and the
// standings board shrinks. An eliminated player loses at once ("Alex is Eliminated."), and
// nothing more happens in that race. The first three win, on finishing the laps or when the
// clock runs out; the order is re-ranked by lap-average speed before the prize is paid, so
// the podium names follow that ranking while the place and prize stand as decided.
//
// The third interval's end (the clock at exactly zero) would eliminate once more, but the
// clock normally steps past zero and the race is decided first. Should fewer than three
// riders be left when it is decided, a missing place is not the player's.
#include "race/RaceFlow.h"

#include <optional>
#include <string>
#include <vector>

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
    engine::Ref<engine::GameObject> bikeRideOn;  // the player's bicycle (the player's object unless set)
    engine::Ref<engine::ui::Text> wonamountTextWin, looseamountTextFailed;
    engine::Ref<Game_Statics> game_statics;
    float& startTimerRandom = startTimer;  // the race clock, seconds left
    int& targetlap = target_lap;
    float intervalAmount = 0;    // one elimination interval: a third of the race time
    float timerInitialiser = 0;  // the clock value that opens the next elimination, plus one interval
    engine::Ref<racemodel::Car> lastEliminatedcar;
    std::vector<std::string> eliminated;  // the eliminated riders' names, first first

    static constexpr int kIntervals = 3;  // the race time is split in this many intervals
    static engine::Ref<EliminationManager> eliminationManager;

    EliminationManager();

    void awake() override;
    void start() override;
    engine::Ref<engine::ui::Text>& speedText() override { return lapSpeedTxt; }
    void ShowScoreAfterLApComplete() { ShowScore(); }

    /// One frame of the race clock: the clock runs down, the last rider is eliminated when an
    /// interval ends (one a step at most), the pop-up hides when due, and the race is decided
    /// when the clock runs out.
    void StartCounDown() override;
    /// Shows the elimination pop-up naming the rider eliminated last, for timeToAppear seconds.
    void EnableText();
    /// Re-ranks the race order by each rider's lap-average speed, fastest first (equal
    /// speeds keep their order), and keeps the averages in the race controller's Player_Rank.
    void Calculate_All_AvgSpeed();
    /// The clock value at which the next rider is eliminated; none once the race is over or
    /// when no interval ends before the clock runs out.
    std::optional<float> nextElimination() const;

protected:
    void decide() override;
    void writeLossPlace() override;
    void beforePaying() override { Calculate_All_AvgSpeed(); }
    void writeHeadlines(float average) override;

private:
    std::string popUpMessage_;  // the pop-up's text, written in place

    bool eliminationDue() const;
    void eliminateLast();
    void playerEliminated();
    float leaderLapSpeed() const;
};

}  // namespace race
