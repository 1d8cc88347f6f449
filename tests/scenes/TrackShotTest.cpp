// Renders every track to PNG files for looking at, when asked:
//   ZORVIK_TRACK_SHOTS=/tmp/shots zorvik_tests --gtest_filter='Tracks/TrackShot*'
// writes <track>-grid-WxH.png (the field on the grid in the countdown), <track>-lap-WxH.png
// (behind the player mid-lap) and <track>-far-WxH.png (later in the lap; on the figure-eight
// just before it passes under its viaduct) at a laptop's and a
// phone's size, each track raced in its own mode.
#include "../race/PictureWindow.h"
#include "TrackRaces.h"

#include "engine/core/GameObject.h"
#include "engine/core/ProcessState.h"
#include "race/camSwitcher.h"
#include "racemodel/RaceModes.h"
#include "scenes/tracks/TrackLayout.h"

#include <gtest/gtest.h>
#include <glm/gtc/quaternion.hpp>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

shell::GameModes modeOf(const std::string& scene) {
    for (const racemodel::RaceMode& row : racemodel::kRaceModes)
        if (scene == row.scene) return row.mode;
    return shell::GameModes::classicRace;
}

class TrackShot : public ::testing::TestWithParam<const char*> {};

TEST_P(TrackShot, WritesTheGridAndTheLapAsPng) {
    const char* dir = std::getenv("ZORVIK_TRACK_SHOTS");
    if (!dir) GTEST_SKIP() << "set ZORVIK_TRACK_SHOTS=directory to render the tracks";
    std::filesystem::create_directories(dir);
    std::string error;
    const auto layout = scenes::TrackLayout::load(GetParam(), error);
    ASSERT_TRUE(layout) << error;
    for (auto [w, h] : {std::pair{1280, 720}, std::pair{2340, 1080}}) {
        engine::resetProcessState();
        engine::Engine e;
        ASSERT_TRUE(solidtest::loadTrackRace(e, GetParam(), modeOf(GetParam())));
        racetest::PictureWindow window(e, w, h);
        ASSERT_TRUE(window.open());
        const std::string name = std::string(dir) + "/" + GetParam() + "-";
        const std::string size = std::to_string(w) + "x" + std::to_string(h) + ".png";
        // As a race opened directly starts: the loading screen's hand-over, the intro skipped.
        scenes::coverDirectStart();
        auto* intro = engine::GameObject::find("camSwitcher")->getComponent<race::camSwitcher>();
        for (int i = 0; i < 600 && !intro->introRunning(); ++i) e.frame(1.f / 60.f);
        intro->skipIntro();
        e.run(1.5f, 1.f / 60.f);
        EXPECT_TRUE(window.write(name + "grid-" + size));
        e.run(3.f, 1.f / 60.f);
        engine::GameObject& player = *engine::GameObject::findWithTag("Player");
        // Carried along the course at riding speed, so that the camera follows as in a race.
        const auto ride = [&](float from, float metres) {
            for (float s = from; s < from + metres; s += 12.f / 60.f) {
                const scenes::TrackFrame f = layout->frameAt(s);
                player.transform().setPositionAndRotation(f.position + glm::vec3(0, 0.05f, 0),
                                                          glm::quatLookAtLH(f.forward, glm::vec3(0, 1, 0)));
                e.frame(1.f / 60.f);
            }
        };
        ride(0.3f * layout->length(), 30.f);
        EXPECT_TRUE(window.write(name + "lap-" + size));
        // Later in the lap; on the figure-eight up to where the course passes under the viaduct.
        const float under = solidtest::underTheDeck(*layout);
        ride(under > 0 ? under - 60.f : 0.78f * layout->length(), 48.f);
        EXPECT_TRUE(window.write(name + "far-" + size));
    }
}

INSTANTIATE_TEST_SUITE_P(Tracks, TrackShot, ::testing::ValuesIn(solidtest::kTracks),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
