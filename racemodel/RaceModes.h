#pragma once
// The four race modes in one table: for each mode its track scene, its controller, how the
// menu draws its race parameters, what its HUD shows differently, who starts its countdown,
// how its race finishes and in what order its result is scored. Everything that differs
// between the modes and is plain data lives here, low enough for the menu, the command line
// and the race flow to read the same rows. The controllers themselves are registered in the
// race flow (race/ModeControllers); a mode whose controller is not built yet keeps its row
// here, and its track is simply not offered.
//
// The rows are in the menu's order: classic, checkpoint, elimination, time trial.
#include "shell/GameTypes.h"

#include <array>
#include <string_view>

namespace racemodel {

/// How a lap read-out is written.
enum class LapStyle {
    Slash,        // classic, elimination: "1/3"
    SpacedSlash,  // checkpoint: "1 / 3"
    OfTwenty,     // time trial: laps against the fixed "/20"
};

/// How the menu draws a mode's race parameters when the mode is picked. Every mode rides 1 to
/// 3 laps with 150 s of race time a lap (the time trial has no lap target; the laps only set
/// its time).
enum class ParameterDraw {
    fixedPrizes,        // prizes 7500, 5000 and 3500
    targetSpeedPrizes,  // a target average speed (25 during the tutorial, else one of 25..35 mph);
                        // first prize 100 a mph of it, second three quarters of that, third half
};

/// What a mode's race HUD shows differently from the others. All four show the clock.
struct HudVariant {
    LapStyle laps;
    bool speedWhileClockRuns;    // the speed read-out is written only while the clock runs
    bool freezesWhenOver;        // the read-outs stop changing once the race is scored
    const char* clockAtTimeOut;  // the clock's text once it has run out; null: "0:00" as formatted
};

/// Who starts the countdown once the track's intro fly-around ends.
enum class CountdownStart {
    atIntroEnd,                // the intro camera hands over to the controller
    atIntroEndUnlessTutorial,  // the same, but a pending tutorial starts it itself
};

/// How finished opponents are brought to a halt.
enum class OpponentStop {
    eachPastTheLine,   // each one leaving the line finished, after a delay that shrinks per finisher
    allAfterTheClock,  // all of them, 0.5 s after the clock has run out
};

/// How a race of the mode ends and what counts as a win.
struct FinishRule {
    bool lapsFinish;  // leaving the start/finish line with the target laps done ends the race
    OpponentStop opponents;
    int winningPlaces;  // places 1 up to this open the win panel (checkpoint: and its target speed)
};

/// The mode's own step just before the prize is paid.
enum class BeforePaying {
    nothing,                // the place was decided before scoring
    decidePlaceByLapSpeed,  // the order is re-ranked by lap-average speed and the place decided on it
    sortByLapSpeed,         // the order is re-ranked by lap-average speed (the place stands)
};

/// What the result panels say besides the prizes and the podium names.
enum class ResultHeadlines {
    winnerAndBestSpeed,         // "You Win" / "You loose" and "Best Speed -23 MPH" (the race's average)
    distanceAndLeaderLapSpeed,  // the distance ridden and the leader's lap-average speed
    leaderLapSpeedAndEarned,    // the leader's lap-average speed and "You Earned - " the prize
    none,
};

/// The order of a mode's result: the panels around the ten scoring steps, and what the steps
/// do differently.
struct ScoringPolicy {
    bool gameOverWhenPanelOpens;  // a panel sets game over before anything else
    bool levelBeforeScoring;      // the win panel counts the win before scoring, not after
    BeforePaying beforePaying;
    ResultHeadlines headlines;  // only the classic headline reads the race's average speed
};

/// What leaving a race does to the banner ad.
enum class Banner { show, hide, untouched };

/// The banner on the two ways out of a race.
struct ExitBanner {
    Banner restart;
    Banner home;
};

struct RaceMode {
    shell::GameModes mode;
    const char* name;        // as the automation reports it: "classic", "checkpoint", ...
    const char* scene;       // the track scene
    const char* controller;  // the controller component that runs the race on it
    ParameterDraw parameters;
    HudVariant hud;
    CountdownStart countdown;
    FinishRule finish;
    ScoringPolicy scoring;
    ExitBanner exits;
};

inline constexpr std::array<RaceMode, 4> kRaceModes{{
    {.mode = shell::GameModes::classicRace,
     .name = "classic",
     .scene = "ClassicRaceMode",
     .controller = "RaceManager",
     .parameters = ParameterDraw::fixedPrizes,
     .hud =
         {.laps = LapStyle::Slash, .speedWhileClockRuns = false, .freezesWhenOver = false, .clockAtTimeOut = nullptr},
     .countdown = CountdownStart::atIntroEnd,
     .finish = {.lapsFinish = true, .opponents = OpponentStop::eachPastTheLine, .winningPlaces = 1},
     .scoring = {.gameOverWhenPanelOpens = false,
                 .levelBeforeScoring = false,
                 .beforePaying = BeforePaying::nothing,
                 .headlines = ResultHeadlines::winnerAndBestSpeed},
     .exits = {.restart = Banner::show, .home = Banner::hide}},
    {.mode = shell::GameModes::checkPoint,
     .name = "checkpoint",
     .scene = "DriftTrackCheckpoint",
     .controller = "LapCounter",
     .parameters = ParameterDraw::targetSpeedPrizes,
     .hud = {.laps = LapStyle::SpacedSlash,
             .speedWhileClockRuns = true,
             .freezesWhenOver = false,
             .clockAtTimeOut = "00:00"},
     .countdown = CountdownStart::atIntroEndUnlessTutorial,
     .finish = {.lapsFinish = true, .opponents = OpponentStop::eachPastTheLine, .winningPlaces = 3},
     .scoring = {.gameOverWhenPanelOpens = false,
                 .levelBeforeScoring = true,
                 .beforePaying = BeforePaying::decidePlaceByLapSpeed,
                 .headlines = ResultHeadlines::distanceAndLeaderLapSpeed},
     .exits = {.restart = Banner::hide, .home = Banner::untouched}},
    {.mode = shell::GameModes::elimination,
     .name = "elimination",
     .scene = "EliminationMode",
     .controller = "EliminationManager",
     .parameters = ParameterDraw::fixedPrizes,
     .hud = {.laps = LapStyle::Slash, .speedWhileClockRuns = false, .freezesWhenOver = true, .clockAtTimeOut = nullptr},
     .countdown = CountdownStart::atIntroEnd,
     .finish = {.lapsFinish = true, .opponents = OpponentStop::eachPastTheLine, .winningPlaces = 3},
     .scoring = {.gameOverWhenPanelOpens = true,
                 .levelBeforeScoring = true,
                 .beforePaying = BeforePaying::sortByLapSpeed,
                 .headlines = ResultHeadlines::leaderLapSpeedAndEarned},
     .exits = {.restart = Banner::hide, .home = Banner::hide}},
    {.mode = shell::GameModes::timetrail,
     .name = "timetrial",
     .scene = "TimeTrailMode",
     .controller = "TimeTrailManager",
     .parameters = ParameterDraw::fixedPrizes,
     .hud =
         {.laps = LapStyle::OfTwenty, .speedWhileClockRuns = false, .freezesWhenOver = true, .clockAtTimeOut = nullptr},
     .countdown = CountdownStart::atIntroEnd,
     .finish = {.lapsFinish = false, .opponents = OpponentStop::allAfterTheClock, .winningPlaces = 1},
     .scoring = {.gameOverWhenPanelOpens = true,
                 .levelBeforeScoring = true,
                 .beforePaying = BeforePaying::nothing,
                 .headlines = ResultHeadlines::none},
     .exits = {.restart = Banner::hide, .home = Banner::hide}},
}};

/// The row of `mode`.
constexpr const RaceMode& raceMode(shell::GameModes mode) {
    for (const RaceMode& row : kRaceModes)
        if (row.mode == mode) return row;
    return kRaceModes.front();  // every enumerator has a row; this is never reached
}

/// The row whose track scene is `scene`; null for a scene that is no track.
constexpr const RaceMode* raceModeForScene(std::string_view scene) {
    for (const RaceMode& row : kRaceModes)
        if (scene == row.scene) return &row;
    return nullptr;
}

}  // namespace racemodel
