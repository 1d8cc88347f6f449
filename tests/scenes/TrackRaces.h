#pragma once
// A race on any track's course, for the tests that run one on every track: the course of
// data/tracks/<layoutName>.json raced in `mode`, built as the scene "TestTrack" the way the
// game builds its track scenes.
#include "engine/core/Engine.h"
#include "engine/core/SceneRegistry.h"
#include "frontend/startScript.h"
#include "scenes/Scenes.h"
#include "scenes/screens/BootScene.h"
#include "scenes/tracks/TrackBuilder.h"
#include "scenes/tracks/TrackLayout.h"
#include "shell/GameTypes.h"

#include <glm/glm.hpp>

#include <string>

namespace solidtest {

/// Every track of the game, by its data file.
inline constexpr const char* kTracks[] = {"ClassicRaceMode", "DriftTrackCheckpoint", "EliminationMode",
                                          "TimeTrailMode"};

// Distance of the stretch of the course that passes under the first deck over the road: the
// point of the rest of the lap nearest to the deck's middle; -1 without such a deck.
inline float underTheDeck(const scenes::TrackLayout& t) {
    if (t.bridges().empty() || !t.bridges()[0].overRoad) return -1;
    const scenes::BridgeSpan& deck = t.bridges()[0];
    const glm::vec3 mid = t.pointAt((deck.from + deck.to) / 2);
    float best = -1, closest = 1e9f;
    for (float u = deck.to + 50; u < t.length() + deck.from - 50; u += 0.5f) {
        const glm::vec3 p = t.pointAt(u);
        const float d = glm::length(glm::vec2(p.x - mid.x, p.z - mid.z));
        if (d < closest) closest = d, best = u;
    }
    return best;
}

/// Loads the race (boot objects first, as the game has them); false if the scene would not load.
inline bool loadTrackRace(engine::Engine& e, const std::string& layoutName,
                          shell::GameModes mode = shell::GameModes::classicRace, int laps = 1) {
    scenes::registerScenes();
    engine::SceneRegistry::add("TestTrack", [layoutName, mode] { scenes::buildTrack(mode, layoutName); });
    frontend::startScript::setRaceParameters(mode, laps);
    e.loadSceneFrom("Boot", scenes::buildPersistentObjects);
    return e.loadSceneNow("TestTrack");
}

}  // namespace solidtest
