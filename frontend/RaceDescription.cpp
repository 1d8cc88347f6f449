/*
 * Turns a race's mode and numbers into display strings without keeping any state; neither switch
 * has a default, so a mode without a case ends in the empty string after it.
 */
#include "frontend/RaceDescription.h"

#include "engine/core/Format.h"

namespace frontend {

// Which arguments count depends on the mode: only the checkpoint text reads targetSpeed, and the
// time trial text leaves out the laps.
std::string RaceDescription::targetText(shell::GameModes mode, int laps, float targetSpeed, float targettime) {
    const std::string lapCount = std::to_string(laps);
    switch (mode) {
    case shell::GameModes::checkPoint:
        return "Acquire first three Rank in " + lapCount + " laps with an average speed of " +
               engine::format::number(targetSpeed) + " MPH";
    case shell::GameModes::classicRace: return "Acquire Ist Rank In " + lapCount + " Laps";
    case shell::GameModes::elimination:
        // The interval is a third of the whole time, so a targettime of 150 s announces an
        // elimination every 50 s.
        return "Every " + engine::format::clock(targettime / 3) +
               " sec last position eliminiated.Acquire first three Rank In " + lapCount + " Laps";
    case shell::GameModes::timetrail: return "Acquire Ist Ranking in " + engine::format::clock(targettime) + " sec";
    }
    return {};
}

std::string RaceDescription::prizeText(float prize) { return engine::format::number(prize); }

const char* RaceDescription::title(shell::GameModes mode) {
    switch (mode) {
    case shell::GameModes::checkPoint: return "CHECKPOINT";
    case shell::GameModes::classicRace: return "CLASSIC RACE";
    case shell::GameModes::elimination: return "ELIMINATION";
    case shell::GameModes::timetrail: return "TIME TRIAL";
    }
    return "";
}

}  // namespace frontend
