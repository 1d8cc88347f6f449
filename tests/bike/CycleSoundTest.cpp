// The race's sounds and the two settings: "sound" governs every race sound (one-shots, the
// nitro loop, the bicycle's loops and the music), "Sfx" the button clicks. The bicycle's loops
// stop when the race is over while the music plays on; a second bicycle sound component takes
// over from the first; the pause holds everything and the resume follows the setting.
#include "bike/CycleSound.h"
#include "bike/SoundManager.h"
#include "bike/bicycle_code.h"
#include "bike/controlHub.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Button.h"
#include "race/RaceSounds.h"
#include "racemodel/RaceEvents.h"
#include "shell/MYButton.h"
#include "shell/tarnwell_engine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using bike::CycleSound;
using bike::SoundManager;
using engine::AudioClip;
using engine::AudioSource;
using engine::GameObject;
using shell::GameState;
using shell::tarnwell_engine;

// Builds a clip of constant samples at 8000 Hz, so 0.5 s is 4000 samples. The name matters more
// than the content: the list of recent one-shots reports clips by name, and the tests compare
// those names.
AudioClip clip(const char* name, float seconds = 0.5f) {
    return AudioClip::fromSamples(std::vector<float>(static_cast<std::size_t>(seconds * 8000), 0.5f), 8000, name);
}

// A paused source counts as sounding, because it could still be resumed. Expecting false here
// therefore demands a real stop, which is stricter than isPlaying being false. A null source
// counts as silent.
bool sounding(const AudioSource* s) { return s && (s->isPlaying() || s->isPaused()); }

// A small race: the scenario with its hub, the player's bicycle with its sound component, the
// scene's sound manager and the persistent "Engine" with a button under it.
class CycleSoundTest : public ::testing::Test {
protected:
    // Game state and bicycle speed are static and outlive a test, so both are set before each one;
    // otherwise a race left running by an earlier test would start the bicycle's loops during
    // build.
    void SetUp() override {
        tarnwell_engine::gameStatus = GameState::gamePause;
        bike::bicycle_code::bikeSpeed = 0;
    }
    // Puts the shared game state back so that tests run afterwards do not inherit this one's.
    void TearDown() override { tarnwell_engine::gameStatus = GameState::defaultState; }

    // Builds the race with the stored settings as given.
    void build(int sound, int sfx = 0) {
        // Both settings are stored before any component is created, so they are already in place
        // when the components start. In these tests 0 means on, while 1 and 2 both mean off.
        engine::prefs().setInt("sound", sound);
        engine::prefs().setInt("Sfx", sfx);
        hub = &GameObject::create("gameScenario").addComponent<bike::controlHub>();
        GameObject& engineObject = GameObject::create("Engine");
        clicks = &engineObject.addComponent<AudioSource>();
        clicks->setPlayOnAwake(false);
        button = &GameObject::create("PauseButton").addComponent<engine::ui::Button>();
        button->gameObject().addComponent<shell::MYButton>(clip("click", 0.05f));
        GameObject& manager = GameObject::create("SoundManager");
        manager.addComponent<AudioSource>().setPlayOnAwake(false);
        sounds = &manager.addComponent<SoundManager>();
        sounds->three = clip("three");
        sounds->crowd = clip("crowd");
        sounds->cone = clip("cone");
        sounds->boost = clip("nitro");
        bicycle = &GameObject::create("Bicycle");
        cycle = &bicycle->addComponent<CycleSound>(clip("rolling"), clip("chain"), clip("music", 30));
        // One frame lets the new components start; the tests expect the music to be playing, or
        // silent, as soon as build returns.
        frame();
    }
    void frame(float seconds = 1.f / 60.f) { e.frame(seconds); }
    void run(float seconds) { e.run(seconds, 1.f / 60.f); }
    // Writes the game state, speed and throttle straight into the places the sounds depend on.
    // build adds no bicycle_code, so the speed stays as written. The default of 0.1 s is about six
    // frames.
    void ride(float kmh, float seconds = 0.1f) {
        tarnwell_engine::gameStatus = GameState::gamePlay;
        bike::bicycle_code::bikeSpeed = kmh;
        hub->Vertical = kmh > 0 ? 1.f : 0.f;
        for (float t = 0; t < seconds; t += 1.f / 60.f) frame();
    }
    std::vector<std::string> oneShots() { return e.audio().recentOneShots(); }

    // The engine is a member, so it exists before SetUp and build run. The pointers below are
    // plain observers of objects living in it and own nothing.
    engine::Engine e;
    bike::controlHub* hub = nullptr;
    AudioSource* clicks = nullptr;
    engine::ui::Button* button = nullptr;
    SoundManager* sounds = nullptr;
    GameObject* bicycle = nullptr;
    CycleSound* cycle = nullptr;
};

TEST_F(CycleSoundTest, WithSoundOnTheRaceSoundsAndTheBicycleFollowsTheRide) {
    build(0);
    EXPECT_TRUE(sounds->is_sound);
    EXPECT_TRUE(cycle->gamePlayBGSound->isPlaying()) << "the music starts with the race";
    EXPECT_FALSE(cycle->speedSound->isPlaying()) << "the bicycle stands: silent";
    racemodel::RaceEvents::countdownStep.raise(0);
    racemodel::RaceEvents::impact.raise("Cone");
    racemodel::RaceEvents::nitro.raise(true);
    // The list is compared whole and in order. The nitro is missing from it because it plays as a
    // loop on Loop_Audio, which is checked next.
    EXPECT_EQ(oneShots(), (std::vector<std::string>{"three", "cone"}));
    EXPECT_TRUE(sounds->Loop_Audio->isPlaying());

    ride(25);
    EXPECT_TRUE(cycle->speedSound->isPlaying());
    EXPECT_TRUE(cycle->chainSound->isPlaying());
    // Kept as a number, because the next ride changes the pitch of this same source.
    const float cruising = cycle->speedSound->pitch();
    ride(45);
    EXPECT_GT(cycle->speedSound->pitch(), cruising) << "the tyres sing higher with speed";
    EXPECT_EQ(cycle->speedSound->spatialBlend(), 1.f) << "heard from the bicycle";
    ride(0);
    EXPECT_FALSE(sounding(cycle->speedSound.get()));
    EXPECT_FALSE(sounding(cycle->chainSound.get()));
}

TEST_F(CycleSoundTest, WithSoundOffNothingOfTheRacePlaysAndResumingStopsTheBicycle) {
    build(1);
    EXPECT_FALSE(sounds->is_sound);
    EXPECT_FALSE(sounding(cycle->gamePlayBGSound.get())) << "no music";
    racemodel::RaceEvents::countdownStep.raise(0);
    // The sounds are asked for both through race events and by direct calls on the manager, so the
    // setting has to hold on either path.
    sounds->crowd_sound();
    racemodel::RaceEvents::impact.raise("Cone");
    racemodel::RaceEvents::nitro.raise(true);
    sounds->loop_start(sounds->boost, 2.f);
    ride(30);
    EXPECT_TRUE(oneShots().empty());
    EXPECT_FALSE(sounding(sounds->Loop_Audio.get()));
    EXPECT_FALSE(sounding(cycle->speedSound.get()));
    EXPECT_FALSE(sounding(cycle->chainSound.get()));

    // Started by hand (as the pedal assembly may), then paused and resumed with sound off.
    cycle->speedSound->play();
    cycle->chainSound->play();
    race::RaceSounds pause;
    pause.StopAllSound();
    EXPECT_TRUE(cycle->speedSound->isPaused());
    // Resuming with sound off has to stop the held loops, not leave them paused: sounding would
    // still report a paused source.
    pause.PlayAllSound();
    EXPECT_FALSE(sounding(cycle->speedSound.get()));
    EXPECT_FALSE(sounding(cycle->chainSound.get()));
    EXPECT_FALSE(sounding(cycle->gamePlayBGSound.get()));
}

// "sound" and "Sfx" apart: the race follows "sound", the clicks "Sfx".
struct SettingsCase {
    int sound, sfx;
    bool raceHeard, clickHeard;
};
// Adds the settings as a parameter to the same small race. SetUp does not build it, so each case
// can pass its own values to build.
class CycleSoundSettings : public CycleSoundTest, public ::testing::WithParamInterface<SettingsCase> {};

TEST_P(CycleSoundSettings, ClicksFollowSfxAndTheRaceFollowsSound) {
    const SettingsCase c = GetParam();
    build(c.sound, c.sfx);
    racemodel::RaceEvents::countdownStep.raise(0);
    // The click itself has to be accepted whatever the settings; only then does a missing click
    // sound show the effect of Sfx and not of a button that ignored the press.
    ASSERT_TRUE(button->click());
    const std::vector<std::string> played = oneShots();
    EXPECT_EQ(std::count(played.begin(), played.end(), "three") == 1, c.raceHeard);
    EXPECT_EQ(std::count(played.begin(), played.end(), "click") == 1, c.clickHeard);
    EXPECT_EQ(cycle->gamePlayBGSound->isPlaying(), c.raceHeard);
    if (!c.clickHeard) {
        EXPECT_TRUE(clicks->clip().empty()) << "a silent click clears the source's clip";
    }
}

// The first two cases set the settings against each other, which would fail if either sound
// followed the wrong one. The last shows that 2 counts as off just as 1 does.
INSTANTIATE_TEST_SUITE_P(SoundAndSfx, CycleSoundSettings,
                         ::testing::Values(SettingsCase{0, 1, true, false}, SettingsCase{1, 0, false, true},
                                           SettingsCase{0, 0, true, true}, SettingsCase{2, 2, false, false}));

TEST_F(CycleSoundTest, WhenTheRaceIsOverTheBicycleFallsSilentAndTheMusicPlaysOn) {
    build(0);
    ride(30);
    ASSERT_TRUE(cycle->speedSound->isPlaying());
    tarnwell_engine::gameStatus = GameState::gameOver;
    // The speed stays at 30 on purpose: a standing bicycle is silent anyway, so only a moving one
    // shows that the end of the race stops the loops.
    bike::bicycle_code::bikeSpeed = 30;  // still rolling over the line
    frame();
    EXPECT_FALSE(sounding(cycle->speedSound.get()));
    EXPECT_FALSE(sounding(cycle->chainSound.get()));
    EXPECT_TRUE(cycle->gamePlayBGSound->isPlaying());
}

TEST_F(CycleSoundTest, ASecondBicycleSoundReplacesTheFirstAndRemovesItsSources) {
    build(0);
    // A Ref turns false once its object is gone, so the removal can be checked after the frame.
    // The fixture's plain cycle pointer cannot do that and must not be used from then on.
    engine::Ref<CycleSound> first = cycle;
    engine::Ref<AudioSource> firstMusic = cycle->gamePlayBGSound;
    auto& second = bicycle->addComponent<CycleSound>(clip("rolling"), clip("chain"), clip("music", 30));
    // The shared instance changes as soon as the component is added, while the first one's removal
    // is only checked after the next frame.
    EXPECT_EQ(CycleSound::cycleSound.get(), &second);
    frame();
    EXPECT_FALSE(first) << "the first is removed";
    EXPECT_FALSE(firstMusic) << "with the music it played";
    // The music source sits on the scenario, and the rolling and chain sources on the bicycle. If
    // the first component left its sources behind, the counts would be 2 and 4 instead of 1 and 2.
    EXPECT_EQ(GameObject::find("gameScenario")->getComponents<AudioSource>().size(), 1u);
    EXPECT_EQ(bicycle->getComponents<AudioSource>().size(), 2u);
    EXPECT_TRUE(second.gamePlayBGSound->isPlaying()) << "one music, the new one";
}

TEST_F(CycleSoundTest, ThePauseHoldsEverySoundAndTheResumeGoesOnFromThere) {
    build(0);
    ride(30);
    racemodel::RaceEvents::nitro.raise(true);
    // Moves the music at least half a second in, so that a resume starting from the beginning
    // would miss the held position by far more than the 0.02 s allowed below.
    frame(0.5f);
    race::RaceSounds pause;
    pause.StopAllSound();
    const float heldAt = cycle->gamePlayBGSound->time();
    for (const AudioSource* s :
         {cycle->speedSound.get(), cycle->chainSound.get(), cycle->gamePlayBGSound.get(), sounds->Loop_Audio.get()})
        EXPECT_TRUE(s->isPaused());
    // Two seconds of engine time pass while the sounds are held. The music clip is 30 s long, so
    // running out cannot be the reason its position stands still.
    frame(2.f);
    EXPECT_FLOAT_EQ(cycle->gamePlayBGSound->time(), heldAt);
    pause.PlayAllSound();
    for (const AudioSource* s :
         {cycle->speedSound.get(), cycle->chainSound.get(), cycle->gamePlayBGSound.get(), sounds->Loop_Audio.get()})
        EXPECT_TRUE(s->isPlaying());
    EXPECT_NEAR(cycle->gamePlayBGSound->time(), heldAt, 0.02f);
}

TEST_F(CycleSoundTest, ATimedLoopStopsByItselfAndLoopStopStopsItWhateverTheSetting) {
    build(0);
    // The nitro clip lasts only 0.5 s, so still playing at 0.9 s proves that it repeats. The limit
    // of 1 s then ends it before the second check at about 1.1 s.
    sounds->loop_start(sounds->boost, 1.f);
    run(0.9f);
    EXPECT_TRUE(sounds->Loop_Audio->isPlaying());
    run(0.2f);
    EXPECT_FALSE(sounding(sounds->Loop_Audio.get()));

    // Started without a length, the loop has no time limit from the caller. The setting is then
    // switched off and read again while it sounds, and loop_stop must still end it; otherwise a
    // loop begun with sound on could be left running.
    sounds->loop_start(sounds->boost);
    engine::prefs().setInt("sound", 1);
    sounds->Check_sound();
    sounds->loop_stop();
    EXPECT_FALSE(sounding(sounds->Loop_Audio.get()));
}

TEST_F(CycleSoundTest, PlaySoundPlaysWhateverTheSetting) {
    build(1);
    sounds->oneShotClip = clip("effect");
    // The clip passed in is the one that plays, not the manager's own oneShotClip, and it plays
    // although sound is off.
    sounds->PlaySound(clip("fill"));
    EXPECT_EQ(oneShots(), std::vector<std::string>{"fill"});
}

}  // namespace
