#pragma once
// The common end of a race: a decided race opens the win or the loss panel and is scored
// into the profile ("TotalCash", "HighScore", "Game_Play_Count"), and a win counts towards
// the player's level ("Level_Count"). A race is scored once: once it has been, a later call
// of a panel or of the scoring opens nothing, counts nothing, pays nothing and asks for no ad.
// Every mode scores in the same steps:
//
//    stop if the race has been scored
//    1 game over          2 a full-screen ad      3 "Game_Play_Count" + 1
//    5 the prize rounded, halves to the even neighbour      6 "HighScore" + prize
//    7 "TotalCash" + prize + bonus; the bonus read-outs shown with the bonus, or hidden
//    8 the race's average speed (for the headline that shows it)
//    9 the panels' texts  10 scored
//
// Every sum into the profile stops at int's limits (a balance at the top stays there rather
// than wrapping negative).
//
// The mode's scoring policy says where they differ: whether a panel sets game over first,
// whether the win is counted before or after scoring, the mode's own step before the prize
// is paid, and which headline texts step 9 writes (the controller writes them).
#include "engine/core/Ref.h"

#include <functional>

namespace engine {
class GameObject;
}
namespace racemodel {
struct ScoringPolicy;
}

namespace race {

/// What the ten steps need of the mode controller.
struct ScoreSheet {
    bool& scoreShown;                                 // set by step 10; a set one stops the scoring
    const float& wonAmount;                           // the place's prize; read at step 5, after the mode's own step
    int bonus;                                        // the cash the player collected on the track
    const engine::Ref<engine::GameObject>& bonusWin;  // the bonus read-outs, each with a child text "amount"
    const engine::Ref<engine::GameObject>& bonusLoose;
    std::function<void()> beforePaying;             // the mode's own step before 5, where its policy has one
    std::function<void(float average)> writeTexts;  // step 9
};

class RaceScoring {
public:
    explicit RaceScoring(const racemodel::ScoringPolicy& policy) : policy_(&policy) {}

    /// The win panel: `open` plays the jingle and shows the panel, `score` runs the scoring;
    /// one more win towards the level, before or after the scoring as the mode has it.
    /// Nothing once the race has been `scored`.
    void winPanel(bool scored, const std::function<void()>& open, const std::function<void()>& score) const;
    /// The loss panel: `open` plays the jingle, writes the place and shows the panel.
    /// Nothing once the race has been `scored`.
    void lossPanel(bool scored, const std::function<void()>& open, const std::function<void()>& score) const;
    /// The steps; nothing once the sheet's race has been scored.
    void score(const ScoreSheet& sheet) const;

private:
    static void payPrize(const ScoreSheet& sheet);
    static void countWin();

    const racemodel::ScoringPolicy* policy_;
};

}  // namespace race
