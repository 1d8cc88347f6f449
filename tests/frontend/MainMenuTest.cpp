// The main menu as a player meets it: levels gained on arrival, balances that count, the back
// key, the name entry, the switches, the way through to a race and the service gate.
#include "engine/audio/AudioSource.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneRegistry.h"
#include "engine/input/Input.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "frontend/MenuSettings.h"
#include "frontend/Quality.h"
#include "frontend/RaceDescription.h"
#include "frontend/startScript.h"
#include "platform/LocalGamesService.h"
#include "scenes/Scenes.h"
#include "scenes/screens/BootScene.h"
#include "shell/ControlScheme.h"
#include "shell/LoadingScript.h"
#include "shell/PlayerPrefsScript.h"
#include "shell/tarnwell_engine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include <string>
#include <vector>

namespace {

using engine::GameObject;
using frontend::startScript;
using shell::GameModes;

constexpr float kFrame = 1.f / 60.f;

class MainMenuTest : public ::testing::Test {
protected:
    void SetUp() override {
        scenes::registerScenes();
        e.loadSceneFrom("Boot", scenes::buildPersistentObjects);
        prefs().setInt("PlayerNameSetted", 1);
    }
    engine::Prefs& prefs() { return e.prefs(); }
    startScript& openMenu() {
        EXPECT_TRUE(e.loadSceneNow("Orvel_MainMenu"));
        e.frame(kFrame);
        return *startScript::startsCriptInstance;
    }
    static std::string text(const engine::Ref<engine::ui::Text>& t) { return t ? t->text() : "<none>"; }
    static bool shown(const engine::Ref<GameObject>& panel) { return panel && panel->activeSelf(); }
    void pressEscape() {
        e.input().injectKey(engine::Key::Escape, true);
        e.frame(kFrame);
        e.input().injectKey(engine::Key::Escape, false);
        e.run(1.f, kFrame);
    }
    engine::ui::InputField& nameField(startScript& m) {
        return *m.playerSetNamePanel->transform()
                    .find("Panel/midPanel/Panel/InputField")
                    ->gameObject()
                    .getComponent<engine::ui::InputField>();
    }

    engine::Engine e;
};

// Five counted wins make a level on the next visit to the menu, and only one: the rest of the
// wins start the next bar.
TEST_F(MainMenuTest, FiveCountedWinsMakeOneLevelOnArrival) {
    struct Case {
        int counted, level, xp, countAfter;
        float bar;
    };
    for (const Case c : {Case{7, 2, 5, 0, 0.f}, {4, 1, 0, 4, 0.8f}, {5, 2, 5, 0, 0.f}, {1, 1, 0, 1, 0.2f}}) {
        SCOPED_TRACE(c.counted);
        prefs().setInt("Level", 1);
        prefs().setInt("TotalXP", 0);
        prefs().setInt("Level_Count", c.counted);
        startScript& m = openMenu();
        EXPECT_EQ(prefs().getInt("Level"), c.level);
        EXPECT_EQ(prefs().getInt("TotalXP"), c.xp);
        EXPECT_EQ(prefs().getInt("Level_Count"), c.countAfter);
        EXPECT_FLOAT_EQ(m.level_barHome->fillAmount(), c.bar);
        EXPECT_FLOAT_EQ(m.level_barStore->fillAmount(), c.bar);
        EXPECT_EQ(text(m.level_upHome), std::to_string(c.level));
    }
}

// Three changes of the balance before the menu catches up make one count, from what was shown
// straight to the last stored value, and the garage's counter follows.
TEST_F(MainMenuTest, SeveralCashChangesCountOnceToTheLastValue) {
    startScript& m = openMenu();
    ASSERT_EQ(text(m.totalCashHome), "5000");
    for (int cash : {6000, 7000, 9500}) {
        prefs().setInt("TotalCash", cash);
        startScript::isOnceUpdateValue = true;
    }
    std::vector<int> seen;
    for (float t = 0; t < 0.75f; t += kFrame) {
        e.frame(kFrame);
        seen.push_back(std::stoi(text(m.totalCashHome)));
    }
    EXPECT_FALSE(startScript::isOnceUpdateValue);
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end())) << "one count, never back down";
    EXPECT_GT(std::count_if(seen.begin(), seen.end(), [](int v) { return v > 5000 && v < 9500; }), 10);
    EXPECT_EQ(seen.back(), 9500);
    EXPECT_EQ(text(m.totalCashStore), "9500");
}

// What a race paid counts up when the menu comes back, from what the menu showed before.
TEST_F(MainMenuTest, ARacesPrizeCountsUpOnTheWayBackToTheMenu) {
    openMenu();
    prefs().setInt("TotalCash", 12500);  // a won race
    startScript& m = openMenu();
    EXPECT_LT(std::stoi(text(m.totalCashHome)), 12500);
    e.run(0.75f, kFrame);
    EXPECT_EQ(text(m.totalCashHome), "12500");
}

// The back key asks to quit only from home with nothing open over it.
TEST_F(MainMenuTest, TheBackKeyAsksToQuitOnlyFromHomeWithNothingOpen) {
    struct Case {
        const char* what;
        void (*open)(startScript&);
        bool asks;
    };
    for (const Case c : {Case{"home", [](startScript&) {}, true},
                         {"exit prompt open", [](startScript& m) { m.Exit_prompt->setActive(true); }, false},
                         {"privacy open", [](startScript& m) { m.OpenPrivacy(); }, false},
                         {"settings open", [](startScript& m) { m.OpenSettings(); }, false},
                         {"mode list", [](startScript& m) { m.QuickRaceClicked(nullptr); }, false}}) {
        SCOPED_TRACE(c.what);
        startScript& m = openMenu();
        c.open(m);
        e.run(1.f, kFrame);
        const bool before = shown(m.Exit_prompt);
        pressEscape();
        EXPECT_EQ(shown(m.Exit_prompt), c.asks || before);
        if (c.asks) {
            EXPECT_FLOAT_EQ(m.Exit_prompt->transform().localScale().x, 1.f) << "popped in whole";
        }
    }
}

TEST_F(MainMenuTest, YesOnTheExitPromptQuitsAndNoClosesIt) {
    startScript& m = openMenu();
    pressEscape();
    m.Exit_no_btn();
    e.run(1.f, kFrame);
    EXPECT_FALSE(shown(m.Exit_prompt));
    EXPECT_FALSE(engine::Application::quitRequested());
    pressEscape();
    m.Exit_Yes_btn();
    EXPECT_TRUE(engine::Application::quitRequested());
}

// A new player must give a name: the hint alone is not one. A typed name is kept, and an empty
// field over a chosen name keeps that name.
TEST_F(MainMenuTest, TheNameEntryTakesATypedNameAndRefusesTheHintAlone) {
    prefs().setInt("PlayerNameSetted", 0);
    startScript& m = openMenu();
    e.run(1.f, kFrame);
    ASSERT_TRUE(shown(m.playerSetNamePanel));
    m.SelectPlayerName();
    e.run(1.f, kFrame);
    EXPECT_TRUE(shown(m.playerSetNamePanel));
    EXPECT_EQ(prefs().getInt("PlayerNameSetted"), 0);
    EXPECT_EQ(prefs().getString("PlayerSetName"), "Enter Name");

    nameField(m).setText("Mia");
    m.SelectPlayerName();
    e.run(1.f, kFrame);
    EXPECT_FALSE(shown(m.playerSetNamePanel));
    EXPECT_EQ(prefs().getString("PlayerSetName"), "Mia");
    EXPECT_EQ(prefs().getInt("PlayerNameSetted"), 1);
    EXPECT_EQ(text(m.Player_name), "Mia");

    m.OpenChangeNamePanel();
    e.run(1.f, kFrame);
    nameField(m).setText("");
    m.SelectPlayerName();
    e.run(1.f, kFrame);
    EXPECT_FALSE(shown(m.playerSetNamePanel));
    EXPECT_EQ(prefs().getString("PlayerSetName"), "Mia");

    // Return confirms too; the OK pressed on top of it keeps the new name.
    m.OpenChangeNamePanel();
    e.run(1.f, kFrame);
    nameField(m).setText("Noor");
    e.input().injectKey(engine::Key::Return, true);
    e.frame(kFrame);
    e.input().injectKey(engine::Key::Return, false);
    m.SelectPlayerName();
    e.run(1.f, kFrame);
    EXPECT_FALSE(shown(m.playerSetNamePanel));
    EXPECT_EQ(prefs().getString("PlayerSetName"), "Noor");
}

TEST_F(MainMenuTest, TheSwitchesStoreTheirSettingAndShowIt) {
    startScript& m = openMenu();
    ASSERT_TRUE(m.menuAS);
    EXPECT_TRUE(shown(m.audioOn));
    m.ToggleAuido();
    EXPECT_EQ(prefs().getInt("sound"), 1);
    EXPECT_FALSE(shown(m.audioOn));
    EXPECT_TRUE(shown(m.audioOff));
    EXPECT_FALSE(m.menuAS->isPlaying());
    m.ToggleAuido();
    EXPECT_EQ(prefs().getInt("sound"), 0);
    EXPECT_TRUE(m.menuAS->isPlaying());
    m.ToggleSFX();
    EXPECT_EQ(prefs().getInt("Sfx"), 1);
    EXPECT_TRUE(shown(m.sfXOff));
    EXPECT_FALSE(shown(m.sfXOn));
}

// The settings page's own choices are kept and applied: the volumes (the music's full volume is
// 0.8), the control scheme of this device, the full screen asked of the window.
TEST_F(MainMenuTest, TheSettingsKeepTheVolumesTheControlsAndTheFullScreen) {
    prefs().setFloat("MusicVolume", 0.5f);
    startScript& m = openMenu();
    auto& settings = *m.gameObject().getComponent<frontend::MenuSettings>();
    EXPECT_FLOAT_EQ(settings.musicVolume->value(), 0.5f);
    EXPECT_FLOAT_EQ(m.menuAS->volume(), 0.4f);
    settings.musicVolume->setValue(1.f);
    EXPECT_FLOAT_EQ(prefs().getFloat("MusicVolume"), 1.f);
    EXPECT_FLOAT_EQ(m.menuAS->volume(), 0.8f);
    settings.effectsVolume->nudge(-3);
    EXPECT_FLOAT_EQ(prefs().getFloat("SfxVolume"), 0.7f);
    EXPECT_FLOAT_EQ(GameObject::find("Engine")->getComponent<engine::AudioSource>()->volume(), 0.7f);

    EXPECT_EQ(settings.controlSchemeText->text(), "KEYBOARD");
    settings.ToggleControlScheme();
    EXPECT_EQ(shell::storedControlScheme(), shell::ControlScheme::Gamepad);
    EXPECT_EQ(settings.controlSchemeText->text(), "GAMEPAD");
    prefs().setInt("ControlScheme", static_cast<int>(shell::ControlScheme::Tilt));  // a phone's choice
    EXPECT_EQ(shell::storedControlScheme(), shell::ControlScheme::Keyboard) << "the desktop has no tilt";

    EXPECT_FALSE(engine::Application::takeFullscreenRequest().has_value());
    settings.ToggleFullscreen();
    EXPECT_EQ(prefs().getInt("Fullscreen"), 1);
    EXPECT_EQ(engine::Application::takeFullscreenRequest(), true);
    EXPECT_EQ(settings.fullscreenText->text(), "ON");

    EXPECT_EQ(settings.qualityText->text(), "HIGH");
    for (const char* next : {"low", "medium", "high"}) {
        settings.ToggleQuality();
        EXPECT_EQ(prefs().getString("Quality"), next);
        EXPECT_FLOAT_EQ(e.renderScale(), frontend::renderScaleOf(*frontend::parseQuality(next)));
    }
    EXPECT_EQ(settings.qualityText->text(), "HIGH");
}

// Signed out, the leaderboard and achievements buttons sign in first; then they open the screens.
TEST_F(MainMenuTest, TheRankingButtonsSignInFirst) {
    auto* service = new platform::LocalGamesService;
    platform::GamesService::install(std::unique_ptr<platform::GamesService>(service));
    startScript& m = openMenu();
    m.Leaderboard_btn();
    EXPECT_EQ(service->signIns(), 1);
    EXPECT_EQ(service->leaderboardsShown(), 0);
    m.Leaderboard_btn();
    m.Achivement_btn();
    EXPECT_EQ(service->leaderboardsShown(), 1);
    EXPECT_EQ(service->achievementsShown(), 1);
}

// The quick race path goes home -> modes -> description; the career path passes the garage.
TEST_F(MainMenuTest, QuickRaceAndCareerTakeTheirOwnWayToTheDescription) {
    startScript& m = openMenu();
    m.QuickRaceClicked(nullptr);
    m.OpenDescriptionElimination(nullptr);
    EXPECT_TRUE(shown(m.descriptionPanel));
    EXPECT_EQ(shell::tarnwell_engine::gameModeStatus, GameModes::elimination);
    m.DescriptionPanelBack(nullptr);
    EXPECT_TRUE(shown(m.scrollMenu));
    m.GameModeBack(nullptr);
    m.CareerClicked(nullptr);
    m.OpenDescriptionTimeTrail(nullptr);
    EXPECT_TRUE(shown(m.storePanel));
    EXPECT_FALSE(shown(m.descriptionPanel));
    m.RaceClicked(nullptr);
    EXPECT_TRUE(shown(m.descriptionPanel));
    m.DescriptionPanelBack(nullptr);
    EXPECT_TRUE(shown(m.storePanel));
    EXPECT_EQ(text(m.modeTitle), "TIME TRIAL");
}

// A pressed button punches first and acts when the punch is over; a second press meanwhile is lost.
TEST_F(MainMenuTest, AButtonActsWhenItsPunchEnds) {
    startScript& m = openMenu();
    GameObject* quick = GameObject::find("QuickRaceClicked");
    m.QuickRaceClicked(quick);
    m.CareerClicked(GameObject::find("CareerClicked"));
    e.run(0.1f, kFrame);
    EXPECT_TRUE(shown(m.homePanel));
    e.run(0.2f, kFrame);
    EXPECT_TRUE(shown(m.scrollMenu));
    EXPECT_EQ(shell::tarnwell_engine::raceTypeStatus, shell::RaceType::quickRace);
    EXPECT_FLOAT_EQ(quick->transform().localScale().x, 1.f);
}

// The tutorial's checkpoint race is worth 2500, 1875 and 1250 at 25 MPH; a classic pick after
// it leaves the target speed where it was.
TEST_F(MainMenuTest, TheTutorialCheckpointPrizesAndTheTargetSpeedAfterAClassicPick) {
    shell::PlayerPrefsScript::is_tutorial = true;
    startScript& m = openMenu();
    m.QuickRaceClicked(nullptr);
    m.OpenDescriptionCheckPoint(nullptr);
    EXPECT_EQ(text(m.frstPosPrizeDescription), "2500");
    EXPECT_EQ(text(m.secondPosPrizeDescription), "1875");
    EXPECT_EQ(text(m.thirdPosPrizeDescription), "1250");
    EXPECT_EQ(text(m.targetText), "Acquire first three Rank in " + std::to_string(startScript::targetlap) +
                                      " laps with an average speed of 25 MPH");
    m.DescriptionPanelBack(nullptr);
    m.OpenDescriptionClassic(nullptr);
    EXPECT_EQ(startScript::targetSpeed, 25.f);
    EXPECT_EQ(text(m.frstPosPrizeDescription), "7500");
    EXPECT_EQ(text(m.targetText), "Acquire Ist Rank In " + std::to_string(startScript::targetlap) + " Laps");
}

TEST(RaceDescriptionTest, EachModeSaysItsTarget) {
    using frontend::RaceDescription;
    EXPECT_EQ(RaceDescription::targetText(GameModes::elimination, 1, 0, 150),
              "Every 0:50 sec last position eliminiated.Acquire first three Rank In 1 Laps");
    EXPECT_EQ(RaceDescription::targetText(GameModes::timetrail, 3, 0, 450), "Acquire Ist Ranking in 7:30 sec");
    EXPECT_EQ(RaceDescription::targetText(GameModes::checkPoint, 2, 31, 300),
              "Acquire first three Rank in 2 laps with an average speed of 31 MPH");
    EXPECT_EQ(RaceDescription::targetText(GameModes::classicRace, 3, 0, 450), "Acquire Ist Rank In 3 Laps");
}

// Each mode button leads to its own track, and the race it drew is still there once the track
// has loaded.
TEST_F(MainMenuTest, EachModeStartsItsOwnTrackWithTheRaceItDrew) {
    struct Case {
        void (startScript::*pick)(GameObject*);
        GameModes mode;
        const char* scene;
    };
    for (const Case c : {Case{&startScript::OpenDescriptionClassic, GameModes::classicRace, "ClassicRaceMode"},
                         {&startScript::OpenDescriptionCheckPoint, GameModes::checkPoint, "DriftTrackCheckpoint"},
                         {&startScript::OpenDescriptionElimination, GameModes::elimination, "EliminationMode"},
                         {&startScript::OpenDescriptionTimeTrail, GameModes::timetrail, "TimeTrailMode"}}) {
        SCOPED_TRACE(c.scene);
        startScript& m = openMenu();
        m.QuickRaceClicked(nullptr);
        (m.*c.pick)(nullptr);
        const int laps = startScript::targetlap;
        const float prize = startScript::istPrizeValue;
        m.StartGame(nullptr);
        EXPECT_EQ(shell::tarnwell_engine::gameModeStatus, c.mode);
        e.run(1.1f, kFrame);
        EXPECT_EQ(engine::SceneManager::activeSceneName(), c.scene);
        EXPECT_EQ(startScript::targetlap, laps);
        EXPECT_EQ(startScript::targettime, 150.f * static_cast<float>(laps));
        EXPECT_EQ(startScript::istPrizeValue, prize);
        e.run(4.f, kFrame);  // the loading screen finishes before the next menu
    }
}

// A new bicycle starts six races from the menu (10 down to 5), each one worn a little more;
// the seventh start opens the service screen and leaves the bicycle at 4.
TEST_F(MainMenuTest, SixRacesFromANewBicycleThenTheServiceScreen) {
    startScript& m = openMenu();
    shell::tarnwell_engine::gameModeStatus = GameModes::classicRace;
    auto& stats = shell::PlayerPrefsScript::myPlayerPrefsScript->playerUserData;
    for (int v = 10; v >= 5; --v) {
        SCOPED_TRACE(v);
        shell::LoadingScript::level.reset();
        m.StartGame(nullptr);
        EXPECT_EQ(shell::LoadingScript::level, "ClassicRaceMode");
        EXPECT_EQ(prefs().getInt("ServiceValueCycle_1"), v - 1);
        EXPECT_FLOAT_EQ(stats.userSpeed, 32.f * (1.f - static_cast<float>(10 - v) * 0.025f));
        EXPECT_FLOAT_EQ(stats.userMaxSpeed, 0.7f * (1.f - static_cast<float>(10 - v) * 0.025f));
        EXPECT_FALSE(shown(m.Servicepanel));
    }
    shell::LoadingScript::level.reset();
    m.StartGame(nullptr);
    EXPECT_FALSE(shell::LoadingScript::level.has_value()) << "no race";
    EXPECT_TRUE(shown(m.Servicepanel));
    EXPECT_EQ(prefs().getInt("ServiceValueCycle_1"), 4);
    EXPECT_FLOAT_EQ(prefs().getFloat("LegPower"), 32.f) << "the stored stats never wear";
    m.CloseServicePanel();
    e.run(1.f, kFrame);
    EXPECT_FALSE(shown(m.Servicepanel));
}

}  // namespace
