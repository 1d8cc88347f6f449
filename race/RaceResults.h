#pragma once
// The common end of a race, shared by the four mode controllers: a finished race is scored
// into the profile once ("TotalCash", "HighScore", "Game_Play_Count"), a win counts towards
// the player's level ("Level_Count"), and the result panels' texts are written.
//
// Every controller scores in the same ten steps:
//    1 game over          2 a full-screen ad      3 "Game_Play_Count" + 1 (on every call)
//    4 stop if already scored
//    5 the prize rounded, halves to even          6 "HighScore" + prize
//    7 "TotalCash" + prize + bonus; the bonus read-outs shown with the bonus, or hidden
//    8 the average speed  9 the panels' texts    10 scored
// They differ where ScoringRules below says (the panel order and the texts of step 9).
#include "engine/core/Ref.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class GameObject;
namespace ui {
class Text;
}
}
namespace racemodel {
class Car;
}

namespace race {

/// What one mode controller does differently around the ten steps.
struct ScoringRules {
    const char* controller;        // the component
    const char* scoringOperation;  // its name for the ten steps
    bool gameOverWhenPanelOpens;   // the panel operation sets game over before anything else
    bool levelBeforeScoring;       // the win panel counts "Level_Count" before scoring, not after
    bool placeDecidedWhenScoring;  // the place and prize are decided inside the scoring step
    bool sortsByLapSpeedFirst;     // the order is re-sorted by lap-average speed before step 5
    bool usesAverageSpeed;         // step 8 reads DistanceCalc::returnAverage
    const char* headlineTexts;     // what step 9 writes in place of the headline and speed texts
};

/// The four controllers, classic first.
inline constexpr std::array<ScoringRules, 4> kScoringRules{{
    {"RaceManager", "ShowScore", false, false, false, false, true,
     "headlines <- winner string; speed texts <- \"Best Speed -\" average \" MPH\""},
    {"LapCounter", "ShowScoreAfterLApComplete", false, true, true, true, false,
     "distance texts <- distance ridden (F0); speed texts <- \"best Speed  - \" leader's lap average \" MPH\""},
    {"EliminationManager", "ShowScoreAfterLApComplete", true, true, false, true, false,
     "distance texts <- \"best Speed  - \" leader's lap average \" MPH\"; amount texts <- \"You Earned - \" prize"},
    {"TimeTrailManager", "ShowScoreAfterLApComplete", true, true, false, false, false, "none"},
}};

class RaceResults {
public:
    /// Steps 1 to 3: the race is over, a full-screen ad is asked for, and the race counts as
    /// played (on every call, even a repeated one).
    static void beginScoring();
    /// Steps 5 to 7: pays the rounded prize into "HighScore" and "TotalCash", and the bonus
    /// (cash collected on the track) into "TotalCash" only. The bonus read-outs are shown
    /// with the amount in their child "amount" when there is a bonus, else hidden.
    /// Returns the rounded prize.
    static int payPrize(float wonAmount, int bonus, const engine::Ref<engine::GameObject>& bonusWin,
                        const engine::Ref<engine::GameObject>& bonusLoose);
    /// One more win towards the player's level.
    static void countWin();

    /// Writes `s` when the text itself is active (its parents do not matter): a scene drops
    /// a text by deactivating it.
    static void writeIfActive(const engine::Ref<engine::ui::Text>& text, std::string_view s);
    /// The prize in the default number format: 7500, 1687.5.
    static std::string prizeText(float prize);
    /// "Best Speed -23 MPH": the average truncated to a whole number.
    static std::string bestSpeedText(float average);
    /// The rider's display name (its object's name); empty for none.
    static std::string_view riderName(const engine::Ref<racemodel::Car>& rider);
    /// The 1-based place of the player's record, the first time it occurs; 0 if absent.
    static int firstPlayerPlace(const std::vector<engine::Ref<racemodel::Car>>& order);
    /// The 1-based place of the player's record, the last time it occurs; 0 if absent.
    static int lastPlayerPlace(const std::vector<engine::Ref<racemodel::Car>>& order);
};

} // namespace race
