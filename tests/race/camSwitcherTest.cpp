// The track intro: the take-over on callStart, the orbit at 66 degrees a second, the move in
// and back, the two cheers and the hand-over to the scene's countdown at 10.7 s.
#include "bike/SoundManager.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "race/RaceManager.h"
#include "race/camSwitcher.h"
#include "scenes/Scenes.h"
#include "scenes/screens/BootScene.h"
#include "shell/LoadingScript.h"
#include "shell/PlayerPrefsScript.h"
#include "shell/tarnwell_engine.h"

#include <gtest/gtest.h>

#include <functional>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

using engine::GameObject;
using race::camSwitcher;
using shell::LoadingScript;

// One step of the simulated game. The tolerances below are multiples of it, because an event can
// only be seen at the end of a step.
constexpr float kFrame = 1.f / 60.f;

// Takes the place of the scene's sound and notes when the crowd is asked to cheer, so the tests
// can check the times without any audio.
struct CheerCounter : bike::SoundManager {
    std::vector<double> cheers;  // scaled time of each cheer
    void crowd_sound() override { cheers.push_back(engine::Time::time()); }
};

// A small intro scene: the centre at (0, 1, 0), the intro camera `radius` m from it, a race
// camera (off), a race controller whose countdown shows on its pause button, and the sound.
class IntroTest : public ::testing::Test {
protected:
    // Can be called again within a test; switcher and sound then point to the new scene's objects.
    void build(const std::string& sceneName, float radius) {
        e.loadSceneFrom(sceneName, [&] {
            auto& target = GameObject::create("cameraTarget");
            target.transform().setPosition(centre);
            auto& intro = GameObject::create("aroundCamera");
            // The camera starts at the height of the centre, offset along z only, so its distance
            // is exactly `radius`.
            intro.transform().setPosition(centre + glm::vec3(0.f, 0.f, -radius));
            auto& race = GameObject::create("RaceCamera").addComponent<engine::Camera>();
            // Off from the start, so its being enabled later marks the hand-over.
            race.enabled = false;
            auto& manager = GameObject::create("StartFinish").addComponent<race::RaceManager>();
            // The button exists only so that countdownStarted() has something to read.
            manager.pauseBTN = &GameObject::create("CallPause").addComponent<engine::ui::Button>();
            sound = &GameObject::create("Sound").addComponent<CheerCounter>();
            switcher = &GameObject::create("camSwitcher").addComponent<camSwitcher>();
            switcher->aroundCamera = &intro.addComponent<engine::Camera>();
            switcher->backCamera = &race;
            switcher->cameraTarget = &target.transform();
        });
        // One frame lets the new components start before a test raises callStart.
        e.frame(kFrame);
    }

    void takeOver() {
        LoadingScript::callStart.raise();
        tookOver = engine::Time::time();
    }
    // Measured in scaled time, the same clock the cheers are noted in, so it stands still while
    // the time scale is 0.
    double sinceTakeOver() const { return engine::Time::time() - tookOver; }
    engine::Transform& cam() { return switcher->aroundCamera->transform(); }
    float distance() { return glm::distance(cam().position(), centre); }
    // The angle of the camera around the centre in degrees, from -180 to 180, with 0 along +z. It
    // starts at 180, as the camera stands on the -z side.
    float heading() {
        const glm::vec3 d = cam().position() - centre;
        return std::atan2(d.x, d.z) * 180.f / 3.14159265f;
    }
    // The countdown locks the pause button, so a button that no longer reacts is the sign that it
    // has begun.
    bool countdownStarted() { return !race::RaceManager::raceManager->pauseBTN->interactable(); }

    engine::Engine e;
    const glm::vec3 centre{0.f, 1.f, 0.f};
    camSwitcher* switcher = nullptr;
    CheerCounter* sound = nullptr;
    double tookOver = 0;
};

TEST_F(IntroTest, NothingMovesBeforeTheTakeOverThenTheCameraCirclesAt66DegreesASecondLookingIn) {
    build("ClassicRaceMode", 12.f);
    const glm::vec3 before = cam().position();
    e.run(2.f, kFrame);
    EXPECT_EQ(cam().position(), before);
    EXPECT_FALSE(countdownStarted());

    takeOver();
    EXPECT_TRUE(LoadingScript::callUpdate);
    EXPECT_EQ(shell::tarnwell_engine::gameStatus, shell::GameState::gamePause);
    const float startHeading = heading();
    e.run(1.f, kFrame);
    // Undoes the jump at 180 degrees. From 170 to -124 the difference is -294; adding 720 gives
    // 426, and the remainder by 360 is 66.
    const float turned = std::fmod(heading() - startHeading + 720.f, 360.f);
    // Taking the shorter way round accepts either direction of turning. One frame is 1.1 degrees,
    // so the tolerance allows about one step of error.
    EXPECT_NEAR(std::min(turned, 360.f - turned), 66.f, 1.2f);
    EXPECT_NEAR(distance(), 12.f, 1e-3f);
    const glm::vec3 toCentre = glm::normalize(centre - cam().position());
    // Both are unit vectors, so a dot product of 1 means the camera looks straight at the centre.
    EXPECT_NEAR(glm::dot(cam().forward(), toCentre), 1.f, 1e-4f);

    engine::Time::setTimeScale(0);  // a paused game holds the intro
    const glm::vec3 held = cam().position();
    e.run(1.f, kFrame);
    EXPECT_EQ(cam().position(), held);
}

TEST_F(IntroTest, AtFiveSecondsTheCameraMovesInToSevenAndBackThenCirclesAgain) {
    build("ClassicRaceMode", 12.f);
    takeOver();
    float closest = 1e9f;
    double movedInFrom = -1;
    // Stops short of the hand-over at 10.7 s, so the whole approach and return are seen while the
    // intro camera is still in charge.
    while (sinceTakeOver() < 10.5) {
        e.frame(kFrame);
        closest = std::min(closest, distance());
        // Notes only the first time the distance drops. The centimetre of slack keeps rounding on
        // the orbit from counting as a move.
        if (movedInFrom < 0 && distance() < 11.99f) movedInFrom = sinceTakeOver();
    }
    EXPECT_NEAR(movedInFrom, 5.0, 2 * kFrame);
    // The approach ends on the first step that reaches the limit, so it may overshoot by as much
    // as one frame's travel.
    EXPECT_NEAR(closest, camSwitcher::kApproachDistance, switcher->speed * kFrame);
    EXPECT_TRUE(switcher->camPositionUpdated);
    EXPECT_TRUE(switcher->completeIstRot);
    EXPECT_TRUE(switcher->updateOn);
    EXPECT_NEAR(distance(), 12.f, 0.5f);  // back out where the first orbit stopped
}

TEST_F(IntroTest, ACameraAlreadyWithinSevenSkipsTheApproachAndKeepsCircling) {
    // A radius of 5 is already inside the approach distance of 7, so there is nothing to move in
    // to.
    build("ClassicRaceMode", 5.f);
    takeOver();
    e.run(5.f, kFrame);
    // Two more frames let the switcher pass the five-second mark and go through its states; all
    // three flags must end as they do after a real approach.
    e.frame(kFrame);
    e.frame(kFrame);
    EXPECT_TRUE(switcher->camPositionUpdated);
    EXPECT_TRUE(switcher->completeIstRot);
    EXPECT_TRUE(switcher->updateOn);
    EXPECT_NEAR(distance(), 5.f, 1e-3f);
    const float h = heading();
    e.frame(kFrame);
    // The flags alone would not show motion, so one more frame must change the angle.
    EXPECT_NE(heading(), h);
}

TEST_F(IntroTest, TheCrowdCheersAtThreeAndEightSeconds) {
    build("ClassicRaceMode", 12.f);
    takeOver();
    // Runs past the end of the intro, so a third cheer anywhere in it or at the hand-over would
    // break the count of two.
    e.run(12.f, kFrame);
    ASSERT_EQ(sound->cheers.size(), 2u);
    EXPECT_NEAR(sound->cheers[0] - tookOver, 3.0, 2 * kFrame);
    EXPECT_NEAR(sound->cheers[1] - tookOver, 8.0, 3 * kFrame);
}

struct HandOverCase {
    const char* scene;
    shell::GameModes mode;
};

// Takes the small scene from IntroTest and adds the scene name and mode as parameters.
class HandOverTest : public IntroTest, public ::testing::WithParamInterface<HandOverCase> {};

// The hand-over goes to the scene's race controller, whichever the mode.
TEST_P(HandOverTest, At10Point7SecondsTheRaceCameraTakesOverAndTheCountdownStarts) {
    build(GetParam().scene, 12.f);
    shell::tarnwell_engine::gameModeStatus = GetParam().mode;  // as entering the track sets it
    takeOver();
    // Up to 50 ms before the hand-over, every frame must show the countdown waiting and the race
    // camera off, so an early switch is caught on the frame it happens.
    while (sinceTakeOver() < camSwitcher::kIntroSeconds - 0.05) {
        e.frame(kFrame);
        ASSERT_FALSE(countdownStarted()) << sinceTakeOver();
        ASSERT_FALSE(switcher->backCamera->enabled);
    }
    while (!switcher->backCamera->enabled && sinceTakeOver() < 12) e.frame(kFrame);
    // The loop above also gives up at 12 s, so a hand-over that never comes fails here instead of
    // hanging the test.
    EXPECT_NEAR(sinceTakeOver(), camSwitcher::kIntroSeconds, 4 * kFrame);
    EXPECT_FALSE(switcher->aroundCamera->enabled);
    EXPECT_FALSE(switcher->aroundCamera->gameObject().activeSelf());
    EXPECT_TRUE(countdownStarted());
    // Lets the countdown run out; only then may the game go from paused to playing.
    e.run(6.f, kFrame);
    EXPECT_EQ(shell::tarnwell_engine::gameStatus, shell::GameState::gamePlay);
}

// The scene names double as test names. GoogleTest wants these unique and made of letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Scenes, HandOverTest,
                         ::testing::Values(HandOverCase{"ClassicRaceMode", shell::GameModes::classicRace},
                                           HandOverCase{"EliminationMode", shell::GameModes::elimination},
                                           HandOverCase{"DriftTrackCheckpoint", shell::GameModes::checkPoint}),
                         [](const auto& info) { return std::string(info.param.scene); });

// A tap, a click, Return or the pad's A during the fly-around go straight to the countdown,
// once: a second press, in the countdown, skips nothing more.
TEST_F(IntroTest, ATapReturnOrThePadsAJumpsToTheCountdownAndNoFurther) {
    struct Case {
        const char* what;
        std::function<void(engine::Input&)> press;
    };
    const Case cases[] = {
        {"a tap",
         [](engine::Input& in) {
             in.injectTouch(0, engine::TouchPhase::Began, {300, 300});
         }},
        {"Return", [](engine::Input& in) { in.injectKey(engine::Key::Return, true); }},
        {"the pad's A", [](engine::Input& in) { in.injectGamepadButton(engine::GamepadButton::South, true); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each way of pressing gets a new scene, since the intro can be skipped only once.
        build("ClassicRaceMode", 12.f);
        shell::tarnwell_engine::gameModeStatus = shell::GameModes::classicRace;
        takeOver();
        e.run(2.f, kFrame);
        ASSERT_TRUE(switcher->introRunning());
        c.press(e.input());
        // A single frame after the press must be enough for the whole hand-over: cameras swapped
        // and the countdown begun.
        e.frame(kFrame);
        EXPECT_TRUE(switcher->backCamera->enabled);
        EXPECT_FALSE(switcher->aroundCamera->gameObject().activeSelf());
        EXPECT_TRUE(countdownStarted());
        EXPECT_EQ(shell::tarnwell_engine::gameStatus, shell::GameState::gamePause) << "the countdown still runs";
        // Lets go of all three inputs whichever was used, so the Return below counts as a new
        // press and not as one still held.
        e.input().injectKey(engine::Key::Return, false);
        e.input().injectGamepadButton(engine::GamepadButton::South, false);
        e.input().injectTouch(0, engine::TouchPhase::Ended, {300, 300});
        e.run(1.f, kFrame);
        // One second into the countdown. The game must still be paused after this press and start
        // only when the countdown has run its course.
        e.input().injectKey(engine::Key::Return, true);
        e.frame(kFrame);
        EXPECT_EQ(shell::tarnwell_engine::gameStatus, shell::GameState::gamePause) << "never past the countdown";
        e.run(4.f, kFrame);
        EXPECT_EQ(shell::tarnwell_engine::gameStatus, shell::GameState::gamePlay);
        e.input().injectKey(engine::Key::Return, false);
        // One frame with Return released, so the next case does not begin with it held down.
        e.frame(kFrame);
    }
}

TEST_F(IntroTest, TheTakeOverListensFromCreationUntilDestruction) {
    build("ClassicRaceMode", 12.f);
    EXPECT_EQ(LoadingScript::callStart.subscriberCount(), 1u);
    // The destruction takes effect during the next frame, so the count is read after it. A
    // subscription left behind would call into a switcher that no longer exists.
    engine::destroy(switcher->gameObject());
    e.frame(kFrame);
    EXPECT_EQ(LoadingScript::callStart.subscriberCount(), 0u);
    LoadingScript::callStart.raise();  // nobody left to take over
    // The take-over is what sets this flag, so with no listener left it must stay down.
    EXPECT_FALSE(LoadingScript::callUpdate);
}

// On the real track: a restart reloads it behind the loading screen, and the new intro
// waits for callStart before it moves.
TEST(IntroOnTrackTest, ARaceRestartReloadsTheTrackAndTheIntroBeginsOnlyAfterCallStart) {
    engine::Engine e;
    scenes::registerScenes();
    e.loadSceneFrom("Boot", scenes::buildPersistentObjects);
    ASSERT_TRUE(e.loadSceneNow("ClassicRaceMode"));
    scenes::coverDirectStart();
    // Together 19.8 s: 4.8 s before the intro, 10.7 s of intro and 4.3 s for the countdown. The
    // ASSERT after it makes sure the restart happens from a running race.
    e.run(4.8f + camSwitcher::kIntroSeconds + 4.3f, kFrame);
    ASSERT_EQ(shell::tarnwell_engine::gameStatus, shell::GameState::gamePlay);
    // This reference turns empty when its object is destroyed, which is how the test sees that the
    // track was really loaded anew.
    const engine::Ref<race::RaceManager> oldRace = race::RaceManager::raceManager;

    shell::PlayerPrefsScript::ClickAsync("ClassicRaceMode");
    e.run(1.05f, kFrame);
    ASSERT_FALSE(oldRace);  // a fresh track
    ASSERT_TRUE(race::RaceManager::raceManager);
    GameObject* intro = GameObject::find("aroundCamera");
    ASSERT_NE(intro, nullptr);
    // Copied by value, so it stays the starting point for both comparisons below.
    const glm::vec3 waiting = intro->transform().position();
    GameObject* screen = GameObject::find("Engine/loadingScreen");
    ASSERT_NE(screen, nullptr);

    int heard = 0;
    engine::Subscription count = LoadingScript::callStart.subscribe([&] { ++heard; });
    // Checks before each frame that the camera has not moved and the loading screen is still up.
    // The limit of 60 s of unscaled time ends the wait if callStart never comes, and the ASSERT
    // after the loop then fails.
    while (heard == 0 && engine::Time::unscaledTime() < 60) {
        EXPECT_EQ(intro->transform().position(), waiting);
        EXPECT_TRUE(screen->activeSelf());
        e.frame(kFrame);
    }
    ASSERT_EQ(heard, 1);
    EXPECT_FALSE(screen->activeSelf());
    EXPECT_EQ(shell::tarnwell_engine::gameStatus, shell::GameState::gamePause);
    // At 66 degrees a second this is a turn of about 33 degrees, far more than the one metre asked
    // for at any normal orbit radius.
    e.run(0.5f, kFrame);
    EXPECT_GT(glm::distance(intro->transform().position(), waiting), 1.f);
}

}  // namespace
