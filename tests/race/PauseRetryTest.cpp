// Pausing, the retry after a fall and leaving a classic race, on the real track: the pause
// panel's opening and closing, the back key, lost focus, the five-second retry, restart and
// home, and a race that is scored only once.
#include "RaceFixture.h"

#include "ads/AdCoVideoAdCalling.h"
#include "ads/AdEngine.h"
#include "bike/bicycle_code.h"
#include "bike/controlHub.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "race/PausePanel.h"
#include "racemodel/RaceEvents.h"
#include "racemodel/RaceModes.h"
#include "shell/LoadingScript.h"

#include <functional>
#include <string>
#include <vector>

namespace {

using racetest::RaceFixture;
using shell::GameState;
using shell::tarnwell_engine;

GameState status() { return tarnwell_engine::gameStatus; }

class PauseRetryTest : public RaceFixture {
protected:
    void SetUp() override {
        RaceFixture::SetUp();
        runSeconds(4.5f);  // the countdown is over: the race is in play
        ASSERT_EQ(status(), GameState::gamePlay);
    }

    void pressBackKey() {
        engine.input().injectKey(engine::Key::Escape, true);
        engine.frame(1.f / 60.f);
        engine.input().injectKey(engine::Key::Escape, false);
        engine.frame(1.f / 60.f);
    }

    engine::GameObject& pausePanel() { return *manager().pausePanel; }
    glm::vec2 pausePosition() { return pausePanel().getComponent<engine::ui::RectTransform>()->anchoredPosition(); }
    float pauseScale() { return pausePanel().transform().localScale().x; }
    float backdropAlpha() {
        return pausePanel().transform().find("Panel")->gameObject().getComponent<engine::ui::Image>()->alpha();
    }
    std::string retryCount() { return manager().timerTxt->text(); }
    bool retryShowing() { return manager().replayPanel->activeSelf(); }

    /// A looping sound of the track, playing: the race's sounds hold with the pause.
    engine::AudioSource& playingSound() {
        auto& source = engine::GameObject::create("TestLoop").addComponent<engine::AudioSource>();
        source.setClip(engine::AudioClip::fromSamples(std::vector<float>(22050, 0.f), 22050));
        source.setLoop(true);
        source.play();
        return source;
    }

    int plays() { return engine::prefs().getInt("Game_Play_Count"); }
};

TEST_F(PauseRetryTest, ThePauseHoldsTheRaceOnlyOnceTheOpeningHasPlayedAndResumingLetsItGoAtOnce) {
    engine::AudioSource& loop = playingSound();
    const glm::vec2 rest = pausePosition();
    const int shows = ads::AdEngine::bannerShows, hides = ads::AdEngine::bannerHides;
    manager().CallPause();
    EXPECT_TRUE(pausePanel().activeSelf());
    EXPECT_EQ(ads::AdEngine::bannerShows, shows + 1);
    runSeconds(0.8f);  // 0.85 s of opening: the race runs on under it
    EXPECT_EQ(status(), GameState::gamePlay);
    EXPECT_EQ(engine::Time::timeScale(), 1.f);
    EXPECT_TRUE(loop.isPlaying());
    runSeconds(0.1f);
    EXPECT_EQ(status(), GameState::gamePause);
    EXPECT_EQ(engine::Time::timeScale(), 0.f);
    EXPECT_TRUE(loop.isPaused());
    EXPECT_EQ(pausePosition(), glm::vec2(0, 0));
    EXPECT_FLOAT_EQ(pauseScale(), 1.f);
    EXPECT_FLOAT_EQ(backdropAlpha(), race::PausePanel::kDimmedAlpha);
    EXPECT_EQ(manager().initialsePos, glm::vec3(rest, 0));

    const float clock = manager().startTimer;
    runSeconds(2.f);
    EXPECT_EQ(manager().startTimer, clock);  // the clock stands still

    manager().CallGamePlayResume();
    EXPECT_EQ(status(), GameState::gamePlay);
    EXPECT_EQ(engine::Time::timeScale(), 1.f);
    EXPECT_TRUE(loop.isPlaying());
    EXPECT_EQ(ads::AdEngine::bannerHides, hides + 1);
    EXPECT_TRUE(pausePanel().activeSelf());  // it closes while the race runs
    runSeconds(0.7f);
    EXPECT_FALSE(pausePanel().activeSelf());
    EXPECT_EQ(pausePosition(), rest);
    EXPECT_FLOAT_EQ(pauseScale(), race::PausePanel::kClosedScale);
    EXPECT_FLOAT_EQ(backdropAlpha(), 0.f);
    EXPECT_LT(manager().startTimer, clock);

    // The next pause opens from the same resting place.
    manager().CallPause();
    runSeconds(1.f);
    EXPECT_EQ(status(), GameState::gamePause);
    EXPECT_EQ(manager().initialsePos, glm::vec3(rest, 0));
}

TEST_F(PauseRetryTest, TheBackKeyPausesARaceInPlayAndResumesAPausedOne) {
    pressBackKey();
    runSeconds(1.f);
    EXPECT_EQ(status(), GameState::gamePause);
    EXPECT_EQ(engine::Time::timeScale(), 0.f);
    pressBackKey();  // the frame step runs at time scale 0: the key still resumes
    EXPECT_EQ(status(), GameState::gamePlay);
    EXPECT_EQ(engine::Time::timeScale(), 1.f);
}

// Before the countdown has ended the race is held, not paused; once it is over it stays over.
TEST_F(PauseRetryTest, NeitherThePauseNorTheBackKeyActsBeforeTheCountdownEndsOrAfterTheResult) {
    struct Case {
        const char* when;
        std::function<void()> reach;
        GameState held;
    };
    const std::vector<Case> cases{
        {"the countdown's start", [] {}, GameState::gamePause},
        {"the countdown's last moment", [this] { runSeconds(3.9f); }, GameState::gamePause},
        {"the result",
         [this] {
             runSeconds(4.5f);
             manager().ShowResult();
         },
         GameState::gameOver},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.when);
        buildRace();
        engine.frame(1.f / 60.f);
        c.reach();
        ASSERT_EQ(status(), c.held);
        EXPECT_EQ(manager().pauseBTN->interactable(), c.held == GameState::gameOver);
        pressBackKey();
        EXPECT_EQ(status(), c.held);
        manager().CallPause();
        EXPECT_FALSE(pausePanel().activeSelf());
        runSeconds(1.f);
        EXPECT_FALSE(pausePanel().activeSelf());
        EXPECT_EQ(engine::Time::timeScale(), 1.f);
    }
    // The countdown goes on to its end as if nothing had been pressed.
    buildRace();
    runSeconds(1.f);
    pressBackKey();
    runSeconds(3.3f);
    EXPECT_EQ(status(), GameState::gamePlay);
}

TEST_F(PauseRetryTest, ResumingDuringTheOpeningCancelsThePause) {
    manager().CallPause();
    runSeconds(0.3f);
    manager().CallGamePlayResume();
    runSeconds(1.5f);
    EXPECT_EQ(status(), GameState::gamePlay);
    EXPECT_EQ(engine::Time::timeScale(), 1.f);
    EXPECT_FALSE(pausePanel().activeSelf());
}

TEST_F(PauseRetryTest, ARaceDecidedDuringTheOpeningStaysOverAndThePanelCloses) {
    manager().CallPause();
    runSeconds(0.3f);
    manager().ShowResult();
    runSeconds(1.5f);
    EXPECT_EQ(status(), GameState::gameOver);
    EXPECT_EQ(engine::Time::timeScale(), 1.f);
    EXPECT_FALSE(pausePanel().activeSelf());
}

TEST_F(PauseRetryTest, LosingFocusPausesARaceInPlayAtOnceAndComingBackLeavesItPaused) {
    engine::AudioSource& loop = playingSound();
    engine.setFocused(false);
    EXPECT_EQ(status(), GameState::gamePause);
    EXPECT_EQ(engine::Time::timeScale(), 0.f);
    EXPECT_TRUE(loop.isPaused());
    EXPECT_TRUE(pausePanel().activeSelf());
    EXPECT_EQ(pausePosition(), glm::vec2(0, 0));
    EXPECT_FLOAT_EQ(backdropAlpha(), race::PausePanel::kDimmedAlpha);
    engine.setFocused(true);
    runSeconds(2.f);
    EXPECT_EQ(status(), GameState::gamePause);
    EXPECT_TRUE(pausePanel().activeSelf());
    EXPECT_TRUE(loop.isPaused());

    // Caught in the middle of the opening or of the closing, the pause is taken at once.
    struct Case {
        const char* during;
        std::function<void()> reach;
    };
    const std::vector<Case> cases{{"the opening",
                                   [this] {
                                       manager().CallPause();
                                       runSeconds(0.3f);
                                   }},
                                  {"the closing", [this] { runSeconds(0.2f); }}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.during);
        manager().CallGamePlayResume();
        c.reach();
        ASSERT_EQ(status(), GameState::gamePlay);
        engine.setFocused(false);
        EXPECT_EQ(status(), GameState::gamePause);
        EXPECT_EQ(engine::Time::timeScale(), 0.f);
        EXPECT_TRUE(pausePanel().activeSelf());
        EXPECT_EQ(pausePosition(), glm::vec2(0, 0));
        engine.setFocused(true);
    }
}

TEST_F(PauseRetryTest, LosingFocusBeforeTheCountdownEndsOrAfterTheResultChangesNothing) {
    buildRace();
    engine.setFocused(false);
    engine.setFocused(true);
    runSeconds(4.5f);
    EXPECT_EQ(status(), GameState::gamePlay);
    EXPECT_FALSE(pausePanel().activeSelf());

    manager().ShowResult();
    engine.setFocused(false);
    EXPECT_EQ(status(), GameState::gameOver);
    EXPECT_EQ(engine::Time::timeScale(), 1.f);
    EXPECT_FALSE(pausePanel().activeSelf());
}

TEST_F(PauseRetryTest, TheRetryLeftAloneCountsFourToZeroThenLosesWithNoPrize) {
    const int before = plays(), score = engine::prefs().getInt("HighScore");
    racemodel::RaceEvents::playerFell.raise();
    EXPECT_TRUE(retryShowing());
    runSeconds(0.5f);  // half a second off the counts, clear of the frames' rounding
    std::vector<std::string> shown{retryCount()};
    for (int second = 0; second < 4; ++second) {
        runSeconds(1.f);
        shown.push_back(retryCount());
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"4", "3", "2", "1", "0"}));
    EXPECT_FALSE(manager().scoreShown);
    runSeconds(1.f);
    EXPECT_FALSE(retryShowing());
    EXPECT_TRUE(manager().loosePanel->activeSelf());
    EXPECT_EQ(manager().winnerString, "You loose");
    EXPECT_EQ(manager().lastLapPosTextLoose->text(), "You loose");
    EXPECT_EQ(manager().wonAmount, 0.f);
    EXPECT_EQ(status(), GameState::gameOver);
    EXPECT_EQ(plays() - before, 1);
    EXPECT_EQ(engine::prefs().getInt("HighScore"), score);
    runSeconds(3.f);
    EXPECT_EQ(plays() - before, 1);  // the count has stopped
}

TEST_F(PauseRetryTest, AFallOpensTheRetryOnlyWhileTheRaceIsInPlayAndNeverRestartsARunningCount) {
    racemodel::RaceEvents::playerFell.raise();
    runSeconds(2.5f);
    racemodel::RaceEvents::playerFell.raise();
    EXPECT_EQ(retryCount(), "2");

    // Paused, the count stands still.
    engine.setFocused(false);
    runSeconds(3.f);
    EXPECT_EQ(retryCount(), "2");
    manager().CallGamePlayResume();
    runSeconds(1.f);
    EXPECT_EQ(retryCount(), "1");

    manager().RestartBike();
    buildRace();  // the countdown: held, not in play
    engine.frame(1.f / 60.f);
    racemodel::RaceEvents::playerFell.raise();
    EXPECT_FALSE(retryShowing());
    manager().ShowResult();
    racemodel::RaceEvents::playerFell.raise();
    EXPECT_FALSE(retryShowing());
}

TEST_F(PauseRetryTest, TakingTheRetryPutsTheBicycleBackAndStopsTheCount) {
    auto* cycle = player().getComponent<bike::bicycle_code>();
    cycle->crashed = true;
    racemodel::RaceEvents::playerFell.raise();
    runSeconds(1.f);
    manager().RestartBike();
    EXPECT_TRUE(manager().outsideControls->restartBike);
    EXPECT_FALSE(cycle->crashed);
    EXPECT_FALSE(retryShowing());
    runSeconds(6.f);
    EXPECT_FALSE(manager().scoreShown);
    EXPECT_EQ(status(), GameState::gamePlay);
}

TEST_F(PauseRetryTest, FinishingWhileTheRetryCountsEndsTheOfferWithTheResult) {
    racemodel::RaceEvents::playerFell.raise();
    holdField();
    ridePlayer(layout.length() - 6.f, 30.f);
    manager().startTimer = 0.01f;  // the clock decides: the player leads
    runSeconds(0.1f);
    ASSERT_TRUE(manager().winPanel->activeSelf());
    EXPECT_FALSE(retryShowing());
    runSeconds(6.f);
    EXPECT_FALSE(manager().loosePanel->activeSelf());
    EXPECT_EQ(manager().winnerString, "You Win");
}

TEST_F(PauseRetryTest, ASecondPassThroughTheFinishScoresNothing) {
    holdField();
    ridePlayer(layout.length() - 8.f, 20.f);
    ridePlayer(12.f, layout.length());  // a whole lap and out through the line
    ASSERT_TRUE(manager().scoreShown);
    const int after = plays(), cash = engine::prefs().getInt("TotalCash"), wins = engine::prefs().getInt("Level_Count");
    ridePlayer(12.f, layout.length());  // and once more
    EXPECT_EQ(plays(), after);
    EXPECT_EQ(engine::prefs().getInt("TotalCash"), cash);
    EXPECT_EQ(engine::prefs().getInt("Level_Count"), wins);
}

// Leaving is the same from any state and in every mode: through the loading screen, at full
// speed, and with no write to the profile. Only the banner differs by mode.
TEST_F(PauseRetryTest, RestartAndHomeLeaveThroughTheLoadingScreenWithoutTouchingTheProfile) {
    using shell::GameModes;
    struct Case {
        GameModes mode;
        const char* how;
        void (race::RaceFlow::*leave)();
        const char* loads;
        int banner;  // +1 shown, -1 hidden, 0 untouched
    };
    const char* track = "ClassicRaceMode";
    const char* other = "TestTrack";  // the fixture's scene for the other modes
    for (const Case& c : {Case{GameModes::classicRace, "restart", &race::RaceFlow::Restart, track, 1},
                          Case{GameModes::classicRace, "home", &race::RaceFlow::GotoHome, "Orvel_MainMenu", -1},
                          Case{GameModes::checkPoint, "restart", &race::RaceFlow::Restart, other, -1},
                          Case{GameModes::checkPoint, "home", &race::RaceFlow::GotoHome, "Orvel_MainMenu", 0},
                          Case{GameModes::elimination, "restart", &race::RaceFlow::Restart, other, -1},
                          Case{GameModes::elimination, "home", &race::RaceFlow::GotoHome, "Orvel_MainMenu", -1},
                          Case{GameModes::timetrail, "restart", &race::RaceFlow::Restart, other, -1},
                          Case{GameModes::timetrail, "home", &race::RaceFlow::GotoHome, "Orvel_MainMenu", -1}}) {
        SCOPED_TRACE(std::string(racemodel::raceMode(c.mode).name) + " " + c.how);
        buildRace(2, c.mode);
        runSeconds(4.5f);
        racemodel::RaceEvents::playerFell.raise();  // would lose the race in a few seconds
        engine.setFocused(false);                   // paused, time scale 0
        engine.setFocused(true);
        ASSERT_TRUE(engine::prefs().commit());
        const int shows = ads::AdEngine::bannerShows, hides = ads::AdEngine::bannerHides;
        (flow().*c.leave)();
        EXPECT_FALSE(engine::prefs().hasPendingChanges());
        EXPECT_EQ(shell::LoadingScript::level.value_or(""), c.loads);
        EXPECT_EQ(engine::Time::timeScale(), 1.f);
        EXPECT_EQ(status(), GameState::gamePause);
        EXPECT_EQ(ads::AdEngine::bannerShows - shows, c.banner > 0 ? 1 : 0);
        EXPECT_EQ(ads::AdEngine::bannerHides - hides, c.banner < 0 ? 1 : 0);
        // Until the scene goes, nothing of the old race scores: not the retry, not the clock.
        flow().startTimer = 0.01f;
        const int before = plays();
        runSeconds(0.9f);
        EXPECT_FALSE(flow().scoreShown);
        EXPECT_EQ(plays(), before);
        pressBackKey();
        EXPECT_EQ(status(), GameState::gamePause);
        runSeconds(1.5f);  // the scene asked for loads before the next case builds its race
        EXPECT_EQ(engine::SceneManager::activeSceneName(), c.loads);
    }
}

TEST_F(PauseRetryTest, ARestartedTrackRacesWithTheSameParameters) {
    buildRace(3);
    runSeconds(4.5f);
    const float prizes[] = {frontend::startScript::istPrizeValue, frontend::startScript::sndPrizeValue,
                            frontend::startScript::thirdPrizeValue};
    race::RaceManager* old = &manager();
    manager().Restart();
    runSeconds(1.5f);  // the loading screen replaces the scene after a second
    ASSERT_NE(&manager(), old);
    EXPECT_EQ(manager().target_lap, 3);
    EXPECT_EQ(manager().startTimer, 450.f);
    EXPECT_EQ(manager().timerCountText->text(), "7:30");
    const float now[] = {frontend::startScript::istPrizeValue, frontend::startScript::sndPrizeValue,
                         frontend::startScript::thirdPrizeValue};
    EXPECT_TRUE(std::equal(std::begin(prizes), std::end(prizes), std::begin(now)));
    EXPECT_EQ(status(), GameState::gamePause);
}

// Every restart and every home button of the race's panels does what its name says; so does
// the double-reward button, once a press.
TEST_F(PauseRetryTest, EveryRestartAndHomeButtonLeavesTheRaceAndDoubleAsksOnce) {
    using Panel = engine::Ref<engine::GameObject> race::RaceManager::*;
    for (const Panel panel :
         {&race::RaceManager::winPanel, &race::RaceManager::loosePanel, &race::RaceManager::pausePanel})
        for (const std::string handler : {"Restart", "GotoHome"}) {
            buildRace();
            runSeconds(4.5f);
            shell::LoadingScript::level.reset();
            engine::GameObject* p = (manager().*panel).get();
            SCOPED_TRACE(p->name() + " " + handler);
            p->setActive(true);
            engine::ui::Button* button = nullptr;
            for (auto* b : p->getComponentsInChildren<engine::ui::Button>())
                if (b->handler() == handler) button = b;
            ASSERT_TRUE(button);
            ASSERT_TRUE(button->click());
            EXPECT_EQ(shell::LoadingScript::level.value_or(""),
                      handler == "Restart" ? "ClassicRaceMode" : "Orvel_MainMenu");
        }

    buildRace();
    engine::GameObject* loading = engine::GameObject::find("AD_Loading");  // the persistent one, when built
    auto& video = loading ? *loading->getComponent<ads::AdCoVideoAdCalling>()
                          : engine::GameObject::create("AD_Loading").addComponent<ads::AdCoVideoAdCalling>();
    manager().winPanel->setActive(true);
    ASSERT_TRUE(manager().Reward_Btn->getComponent<engine::ui::Button>()->click());
    EXPECT_EQ(video.requests, 1);
}

}  // namespace
