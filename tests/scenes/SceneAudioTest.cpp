// What a scene's sounds are wired to: a track's sound manager has every clip it plays, the
// player's bicycle its loops and the race music, each opponent its tyres, the result its
// jingles and every button a click; the menu plays its music only with sound on; the game is
// silent while the window is away.
#include "bike/CycleSound.h"
#include "bike/SoundManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Button.h"
#include "race/RaceManager.h"
#include "scenes/Scenes.h"
#include "scenes/screens/BootScene.h"
#include "scenes/sounds/OpponentRolling.h"
#include "shell/MYButton.h"
#include "shell/tarnwell_engine.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using engine::AudioClip;
using engine::GameObject;

class SceneAudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        scenes::registerScenes();
        e.loadSceneFrom("Boot", scenes::buildPersistentObjects);
    }
    void expectEveryButtonClicks() {
        int buttons = 0;
        for (const auto& obj : e.activeScene().objects())
            for (const auto* button : obj->getComponentsInChildren<engine::ui::Button>(true)) {
                ++buttons;
                EXPECT_NE(button->getComponent<shell::MYButton>(), nullptr) << button->name();
            }
        EXPECT_GT(buttons, 3);
    }
    engine::Engine e;
};

TEST_F(SceneAudioTest, ATrackWiresEverySoundItPlays) {
    ASSERT_TRUE(e.loadSceneNow("ClassicRaceMode"));
    const bike::SoundManager* m = bike::SoundManager::instance.get();
    ASSERT_NE(m, nullptr);
    for (const AudioClip* c : {&m->three, &m->two, &m->one, &m->now, &m->crowd, &m->enemy_cycle, &m->track, &m->barrier,
                               &m->cone, &m->boost, &m->power_pick, &m->cash_cut, &m->mission_win, &m->mission_failed})
        EXPECT_FALSE(c->empty());
    EXPECT_FALSE(m->track.sameAs(m->cone)) << "each knock its own";
    ASSERT_TRUE(m->impactSource);
    EXPECT_EQ(m->impactSource->gameObject().tag(), "Player") << "knocks come from the bicycle";

    const bike::CycleSound* cycle = bike::CycleSound::cycleSound.get();
    ASSERT_NE(cycle, nullptr);
    EXPECT_EQ(cycle->gameObject().tag(), "Player");
    EXPECT_EQ(cycle->gamePlayBGSoundClip.name(), "raceMusic");
    EXPECT_EQ(cycle->gamePlayBGSound->gameObject().name(), "gameScenario");
    for (GameObject* opponent : GameObject::findGameObjectsWithTag("Enemy"))
        EXPECT_NE(opponent->getComponent<scenes::OpponentRolling>(), nullptr) << opponent->name();

    const race::RaceManager* race = race::RaceManager::raceManager.get();
    ASSERT_NE(race, nullptr);
    EXPECT_EQ(race->winAudioClip.name(), "winJingle");
    EXPECT_EQ(race->looseAudioClip.name(), "lossJingle");
    // The jingles play on the scenario's own source, not over the music's.
    EXPECT_NE(GameObject::find("gameScenario")->getComponent<engine::AudioSource>(), cycle->gamePlayBGSound.get());

    expectEveryButtonClicks();
}

// Nothing hears the null device, so a race on it, through its intro, countdown and start, makes
// none of its sounds' samples: each clip is only its length.
TEST_F(SceneAudioTest, ARaceThatIsNotHeardMakesNoSample) {
    e.prefs().setInt("is_tutorial", 0);
    ASSERT_TRUE(e.loadSceneNow("ClassicRaceMode"));
    scenes::coverDirectStart();
    while (shell::tarnwell_engine::gameStatus != shell::GameState::gamePlay && engine::Time::time() < 60)
        e.frame(1.f / 60.f);
    e.run(2.f, 1.f / 60.f);
    const auto played = e.audio().recentOneShots();
    EXPECT_NE(std::find(played.begin(), played.end(), "countdownGo"), played.end());
    const bike::SoundManager* m = bike::SoundManager::instance.get();
    const bike::CycleSound* cycle = bike::CycleSound::cycleSound.get();
    ASSERT_TRUE(m && cycle);
    EXPECT_FALSE(cycle->gamePlayBGSound->clip().empty());
    for (const AudioClip* c : {&m->three, &m->now, &m->crowd, &m->boost, &cycle->speedAudioClip, &cycle->chainAudioClip,
                               &cycle->gamePlayBGSoundClip})
        EXPECT_FALSE(c->made()) << c->name();
}

TEST_F(SceneAudioTest, TheMenuPlaysItsMusicOnlyWithSoundOn) {
    for (const int sound : {0, 1}) {
        engine::prefs().setInt("sound", sound);
        ASSERT_TRUE(e.loadSceneNow("Orvel_MainMenu"));
        const auto* music = GameObject::find("MenuMusic")->getComponent<engine::AudioSource>();
        EXPECT_EQ(music->isPlaying(), sound == 0) << "sound " << sound;
        EXPECT_TRUE(music->loop());
        EXPECT_GE(music->clip().length(), 30.f);
    }
    expectEveryButtonClicks();
}

TEST_F(SceneAudioTest, TheGameIsSilentWhileTheWindowIsAway) {
    ASSERT_TRUE(e.loadSceneNow("ClassicRaceMode"));
    e.setFocused(false);
    EXPECT_EQ(e.audio().masterVolume(), 0.f);
    e.setFocused(true);
    EXPECT_EQ(e.audio().masterVolume(), 1.f);
}

}  // namespace
