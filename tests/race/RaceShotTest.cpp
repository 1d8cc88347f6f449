// Renders a won classic race to PNG files for looking at, when asked:
//   ZORVIK_RACE_SHOTS=/tmp/shots zorvik_tests --gtest_filter='RaceShot*'
// writes win-pop.png (the panel popping in) and win.png (settled). The player rides the
// course through the node triggers, as the race tests do, since this build's bicycle does
// not pedal yet; the binary's scripts cover the HUD and the loss by the clock.
// It also writes the pause panel and the retry panel over a race at a laptop's and two
// phones' sizes: pause-WxH.png, retry-WxH.png; and the tutorial's race steps on the checkpoint
// race at those sizes: tutorial-ride-WxH.png, tutorial-go-WxH.png, tutorial-boost-WxH.png.
#include "PictureWindow.h"
#include "RaceFixture.h"

#include "ads/AdCoVideoAdCalling.h"
#include "bike/Power_Player.h"
#include "frontend/Tutorial_Handler.h"
#include "race/ModeControllers.h"
#include "racemodel/RaceEvents.h"
#include "shell/PlayerPrefsScript.h"

#include <cstdlib>
#include <filesystem>

namespace {

class RaceShot : public racetest::RaceFixture {};

TEST_F(RaceShot, WritesTheWinPanelAsPng) {
    const char* dir = std::getenv("ZORVIK_RACE_SHOTS");
    if (!dir) GTEST_SKIP() << "set ZORVIK_RACE_SHOTS=directory to render the race";
    std::filesystem::create_directories(dir);
    racetest::PictureWindow window(engine);
    ASSERT_TRUE(window.open());
    // A finished look: a named rider, a video ready to double the prize, a bonus collected.
    engine::prefs().setString("PlayerSetName", "Alex");
    ads::AdCoVideoAdCalling::is_reward_btn = true;
    player().getComponent<bike::Power_Player>()->Bonus_amount = 350;
    runSeconds(4.5f);
    ridePlayer(layout.length() - 6.f, layout.length() + 14.f, 15.f);
    ASSERT_TRUE(manager().winPanel->activeSelf());
    runSeconds(0.3f);
    EXPECT_TRUE(window.write(std::string(dir) + "/win-pop.png"));
    runSeconds(1.5f);
    EXPECT_TRUE(window.write(std::string(dir) + "/win.png"));
}

TEST_F(RaceShot, WritesThePauseAndRetryPanelsAsPng) {
    const char* dir = std::getenv("ZORVIK_RACE_SHOTS");
    if (!dir) GTEST_SKIP() << "set ZORVIK_RACE_SHOTS=directory to render the race";
    std::filesystem::create_directories(dir);
    for (auto [w, h] : {std::pair{1280, 720}, std::pair{2340, 1080}, std::pair{1600, 720}}) {
        engine::Time::setTimeScale(1);  // the last size's pause is over, as a restart would have it
        buildRace();
        racetest::PictureWindow window(engine, w, h);
        ASSERT_TRUE(window.open());
        const std::string suffix = std::to_string(w) + "x" + std::to_string(h) + ".png";
        runSeconds(4.5f);
        ridePlayer(20.f, 40.f, 12.f);
        racemodel::RaceEvents::playerFell.raise();
        runSeconds(1.2f);
        EXPECT_TRUE(window.write(std::string(dir) + "/retry-" + suffix));
        manager().RestartBike();
        manager().CallPause();
        runSeconds(1.f);
        engine.frame(1.f / 60.f);  // paused: the frame is drawn again, still
        EXPECT_TRUE(window.write(std::string(dir) + "/pause-" + suffix));
    }
}

TEST_F(RaceShot, WritesTheTutorialsRaceStepsAsPng) {
    const char* dir = std::getenv("ZORVIK_RACE_SHOTS");
    if (!dir) GTEST_SKIP() << "set ZORVIK_RACE_SHOTS=directory to render the race";
    std::filesystem::create_directories(dir);
    for (auto [w, h] : {std::pair{1280, 720}, std::pair{2340, 1080}, std::pair{1600, 720}}) {
        buildRace(1, shell::GameModes::checkPoint);
        flow().stopAllRoutines();  // the fixture's countdown: the intro's end hands over below instead
        engine.frame(1.f / 60.f);
        shell::PlayerPrefsScript::is_tutorial = true;
        racetest::PictureWindow window(engine, w, h);
        ASSERT_TRUE(window.open());
        const std::string suffix = std::to_string(w) + "x" + std::to_string(h) + ".png";
        auto& tutorial = *frontend::Tutorial_Handler::instance;
        race::ModeControllers::startCountdown();
        runSeconds(0.5f);
        EXPECT_TRUE(window.write(std::string(dir) + "/tutorial-ride-" + suffix));
        tutorial.gamepay_tuto_1_btn();
        runSeconds(4.5f);
        EXPECT_TRUE(window.write(std::string(dir) + "/tutorial-go-" + suffix));
        tutorial.gamepay_tuto_2_btn();
        ridePlayer(10.f, 40.f, 12.f);
        runSeconds(2.5f);
        EXPECT_EQ(tutorial.stepShowing(), "gameplay_tuto_3");
        EXPECT_TRUE(window.write(std::string(dir) + "/tutorial-boost-" + suffix));
    }
}

}  // namespace
