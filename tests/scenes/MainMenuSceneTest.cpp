// The first main menu: one card per track, only built tracks can be picked, and a pick goes
// behind the loading screen, which the menu itself hides when a load into it is done.
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneRegistry.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "frontend/TrackUnavailable.h"
#include "frontend/startScript.h"
#include "scenes/Scenes.h"
#include "scenes/screens/BootScene.h"
#include "shell/LoadingScript.h"
#include "shell/PlayerPrefsScript.h"
#include "shell/tarnwell_engine.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

using engine::GameObject;
using shell::LoadingScript;

constexpr float kFrame = 1.f / 60.f;

class MainMenuSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        scenes::registerScenes();
        e.loadSceneFrom("Boot", scenes::buildPersistentObjects);
    }
    // Picks the classic race as a quick race and presses START, each press after the last one's punch.
    bool startClassicRace() {
        for (const char* handler : {"QuickRaceClicked", "OpenDescriptionClassic", "StartGame"}) {
            engine::ui::Button* b = engine::ui::EventSystem::findButtonByHandler(handler);
            if (!b || !b->click()) return false;
            e.run(0.3f, kFrame);
        }
        return true;
    }
    GameObject& loadingScreen() { return GameObject::find("Engine")->transform().find("loadingScreen")->gameObject(); }

    engine::Engine e;
};

TEST_F(MainMenuSceneTest, StartingAQuickClassicRaceSetsItsModeAndLoadsItBehindTheLoadingScreen) {
    engine::prefs().setInt("PlayerNameSetted", 1);
    ASSERT_TRUE(e.loadSceneNow("Orvel_MainMenu"));
    shell::tarnwell_engine::gameModeStatus = shell::GameModes::checkPoint;
    frontend::startScript::targettime = 0;
    ASSERT_TRUE(startClassicRace());
    EXPECT_EQ(shell::tarnwell_engine::gameModeStatus, shell::GameModes::classicRace);
    EXPECT_EQ(frontend::startScript::targettime, 150.f * static_cast<float>(frontend::startScript::targetlap));
    EXPECT_EQ(LoadingScript::level, "ClassicRaceMode");
    EXPECT_TRUE(loadingScreen().activeSelf());
    e.run(1.05f, kFrame);
    EXPECT_EQ(engine::SceneManager::activeSceneName(), "ClassicRaceMode");
}

TEST_F(MainMenuSceneTest, TheMenuHidesTheLoadingScreenWhenALoadIntoItIsDone) {
    shell::PlayerPrefsScript::ClickAsync("Orvel_MainMenu");
    e.run(4.5f, kFrame);
    EXPECT_EQ(engine::SceneManager::activeSceneName(), "Orvel_MainMenu");
    EXPECT_TRUE(loadingScreen().activeSelf());
    e.run(0.5f, kFrame);
    EXPECT_FALSE(loadingScreen().activeSelf());
    EXPECT_EQ(LoadingScript::level, "");
}

}  // namespace

namespace {

// A data folder whose classic track file is damaged: every other file is the game's own.
class DamagedTrackData {
public:
    DamagedTrackData() {
        namespace fs = std::filesystem;
        dir_ = fs::temp_directory_path() / ("zorvik-damaged-" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::copy(ZORVIK_SOURCE_DIR "/data", dir_, fs::copy_options::recursive);
        std::ofstream(dir_ / "tracks" / "ClassicRaceMode.json")
            << R"({"points": [[0,-40,0],[0,40,0],[40,40,0],[40,-40,0]], "width": "11"})";
        ::setenv("ZORVIK_DATA", dir_.c_str(), 1);
    }
    ~DamagedTrackData() {
        ::unsetenv("ZORVIK_DATA");
        std::filesystem::remove_all(dir_);
    }

private:
    std::filesystem::path dir_;
};

// Picked from the menu, a track that cannot be built says so instead of leaving the loading
// screen up for good, and the menu comes back.
TEST_F(MainMenuSceneTest, ATrackThatCannotBeBuiltSaysWhyAndTheMenuComesBack) {
    DamagedTrackData damaged;
    engine::prefs().setInt("PlayerNameSetted", 1);
    ASSERT_TRUE(e.loadSceneNow("Orvel_MainMenu"));
    e.run(0.1f, kFrame);
    ASSERT_TRUE(startClassicRace());
    auto errorShown = [this] { return GameObject::find("trackErrorPanel") && !loadingScreen().activeInHierarchy(); };
    for (float t = 0; t < 12 && !errorShown(); t += kFrame) e.frame(kFrame);
    ASSERT_TRUE(errorShown()) << "the loading screen gives way to the error";
    GameObject* panel = GameObject::find("trackErrorPanel");
    const auto* text = panel->transform().find("trackErrorText")->gameObject().getComponent<engine::ui::Text>();
    EXPECT_NE(text->text().find("width"), std::string::npos) << text->text();
    for (float t = 0; t < 20 && engine::SceneManager::activeSceneName() != "Orvel_MainMenu"; t += kFrame)
        e.frame(kFrame);
    EXPECT_EQ(engine::SceneManager::activeSceneName(), "Orvel_MainMenu");
}

// Its MENU button goes back at once, without waiting out the panel's seconds.
TEST_F(MainMenuSceneTest, TheTrackErrorsMenuButtonGoesBackAtOnce) {
    DamagedTrackData damaged;
    engine::prefs().setInt("PlayerNameSetted", 1);
    ASSERT_TRUE(e.loadSceneNow("Orvel_MainMenu"));
    e.run(0.1f, kFrame);
    ASSERT_TRUE(startClassicRace());
    for (float t = 0; t < 12 && (!GameObject::find("trackErrorPanel") || loadingScreen().activeInHierarchy());
         t += kFrame)
        e.frame(kFrame);
    engine::ui::Button* menu = engine::ui::EventSystem::findButtonByHandler("GotoHome");
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(menu->click());
    float waited = 0;
    for (; waited < 7 && engine::SceneManager::activeSceneName() != "Orvel_MainMenu"; waited += kFrame) e.frame(kFrame);
    EXPECT_EQ(engine::SceneManager::activeSceneName(), "Orvel_MainMenu");
    EXPECT_LT(waited, frontend::TrackUnavailable::returnAfterSeconds);
}

}  // namespace
