// The first-run tutorial in the menu as a new player meets it: where it opens, the way its
// steps lead (pressed through each step's own button), the name confirmed again, a service
// that cannot be paid, the skip from the settings and the end.
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneRegistry.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "frontend/Tutorial_Handler.h"
#include "frontend/startScript.h"
#include "scenes/Scenes.h"
#include "scenes/screens/BootScene.h"
#include "shell/PlayerPrefsScript.h"
#include "shell/tarnwell_engine.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

using engine::GameObject;
using frontend::startScript;
using frontend::Tutorial_Handler;
using shell::PlayerPrefsScript;

constexpr float kFrame = 1.f / 60.f;

GameObject* descendant(GameObject& root, const std::string& name) {
    for (engine::Transform* child : root.transform().children()) {
        if (child->gameObject().name() == name) return &child->gameObject();
        if (GameObject* found = descendant(child->gameObject(), name)) return found;
    }
    return nullptr;
}

class TutorialTest : public ::testing::Test {
protected:
    void SetUp() override {
        scenes::registerScenes();
        e.loadSceneFrom("Boot", scenes::buildPersistentObjects);
    }
    /// The menu as it opens after a start of the program with this progress stored.
    startScript& openMenu(bool pending, int count, bool named = true) {
        PlayerPrefsScript::is_tutorial = pending;
        PlayerPrefsScript::tuto_count = count;
        e.prefs().setInt("PlayerNameSetted", named ? 1 : 0);
        EXPECT_TRUE(e.loadSceneNow("Orvel_MainMenu"));
        e.run(1.f, kFrame);
        return *startScript::startsCriptInstance;
    }
    Tutorial_Handler& tutorial() { return *Tutorial_Handler::instance; }
    std::string step() { return tutorial().stepShowing(); }
    /// A press of the showing step's one button, then the time a player takes to read on.
    void press(const std::string& stepName, float then = 0.5f) {
        ASSERT_EQ(step(), stepName);
        GameObject* overlay = descendant(tutorial().gameObject(), stepName);
        GameObject* btn = overlay ? descendant(*overlay, "Btn") : nullptr;
        ASSERT_NE(btn, nullptr);
        ASSERT_TRUE(btn->getComponent<engine::ui::Button>()->click()) << stepName;
        e.run(then, kFrame);
    }
    std::string textOn(const std::string& stepName, const char* name) {
        GameObject* overlay = descendant(tutorial().gameObject(), stepName);
        GameObject* t = overlay ? descendant(*overlay, name) : nullptr;
        return t ? t->getComponent<engine::ui::Text>()->text() : "<none>";
    }
    void confirmName(startScript& m, const std::string& name) {
        m.playerSetNamePanel->transform()
            .find("Panel/midPanel/Panel/InputField")
            ->gameObject()
            .getComponent<engine::ui::InputField>()
            ->setText(name);
        m.SelectPlayerName();
        e.run(1.f, kFrame);
    }
    static bool shown(const engine::Ref<GameObject>& panel) { return panel && panel->activeSelf(); }

    engine::Engine e;
};

TEST_F(TutorialTest, OnAFirstStartTheNameComesFirstAndThenTheWelcome) {
    startScript& m = openMenu(true, 0, false);
    EXPECT_TRUE(shown(m.playerSetNamePanel));
    EXPECT_EQ(step(), "");
    confirmName(m, "Mia");
    EXPECT_EQ(step(), "welcome_tuto");
}

// A player who left in the middle comes back where the stored progress says.
TEST_F(TutorialTest, TheMenuOpensWhereTheTutorialWasLeft) {
    struct Case {
        bool pending;
        int count;
        const char* step;
    };
    for (const Case c : {Case{true, 0, "welcome_tuto"}, {true, 1, "tuto_5"}, {true, 2, ""}, {false, 2, ""}}) {
        SCOPED_TRACE(c.count);
        openMenu(c.pending, c.count);
        EXPECT_EQ(step(), c.step);
    }
}

TEST_F(TutorialTest, BeforeTheFirstRaceTheStepsLeadToTheCheckpointRaceAndItsStart) {
    startScript& m = openMenu(true, 0);
    press("welcome_tuto");
    // The next step waits for the pressed control's punch, then shows over the screen it opened.
    press("tuto_1", 0.05f);
    EXPECT_EQ(step(), "");
    e.run(0.4f, kFrame);
    EXPECT_EQ(step(), "tuto_2");
    EXPECT_TRUE(shown(m.scrollMenu));
    press("tuto_2");
    EXPECT_EQ(step(), "tuto_3");
    EXPECT_TRUE(shown(m.descriptionPanel));
    EXPECT_EQ(shell::tarnwell_engine::gameModeStatus, shell::GameModes::checkPoint);
    EXPECT_EQ(startScript::targetSpeed, 25.f);
    press("tuto_3");
    press("tuto_4", 0.05f);
    EXPECT_EQ(PlayerPrefsScript::tuto_count, 1);
    EXPECT_EQ(e.prefs().getInt("tuto_count"), 1);
    e.run(3.f, kFrame);
    EXPECT_EQ(engine::SceneManager::activeSceneName(), "DriftTrackCheckpoint");
}

TEST_F(TutorialTest, AfterTheFirstRaceTheCheckpointPickLeadsThroughTheCareerToTheGarage) {
    startScript& m = openMenu(true, 1);
    press("tuto_5");
    EXPECT_EQ(shell::tarnwell_engine::raceTypeStatus, shell::RaceType::Career);
    press("tuto_2");
    EXPECT_EQ(step(), "tuto_6");
    EXPECT_TRUE(shown(m.storePanel));
}

TEST_F(TutorialTest, ConfirmingANameFromTheSettingsWhilePendingShowsTheWelcomeAgain) {
    startScript& m = openMenu(true, 1);
    EXPECT_EQ(step(), "tuto_5");
    m.OpenSettings();
    m.OpenChangeNamePanel();
    e.run(1.f, kFrame);
    confirmName(m, "Noor");
    EXPECT_EQ(step(), "welcome_tuto");
    EXPECT_EQ(PlayerPrefsScript::tuto_count, 1);

    PlayerPrefsScript::is_tutorial = false;
    m.OpenChangeNamePanel();
    e.run(1.f, kFrame);
    tutorial().SkipTutorial();
    confirmName(m, "Ada");
    EXPECT_EQ(step(), "") << "a finished tutorial does not come back with a name";
}

// The tutorial checks no balance: the service screen closes as it does for a player who cannot
// pay, and the tutorial still moves on and still ends.
TEST_F(TutorialTest, TheTutorialMovesOnAndEndsEvenWhenTheServiceCannotBePaid) {
    e.prefs().setInt("TotalCash", 0);
    e.prefs().setInt("TotalStar", 0);
    startScript& m = openMenu(true, 1);
    press("tuto_5");
    press("tuto_2");
    press("tuto_6", 1.f);  // the service step follows the screen's opening
    EXPECT_EQ(step(), "tuto_7");
    EXPECT_EQ(textOn("tuto_7", "Text"), "2000");
    press("tuto_7", 1.f);
    EXPECT_FALSE(shown(m.Servicepanel));
    EXPECT_EQ(step(), "tuto_8");
    // Its control went with the screen: the step's button waits under its card, in reach.
    GameObject* finish = descendant(*descendant(tutorial().gameObject(), "tuto_8"), "Btn");
    GameObject* hit = e.ui().raycast(engine::ui::EventSystem::screenCenterOf(*finish));
    ASSERT_NE(hit, nullptr);
    EXPECT_TRUE(hit == finish || hit->transform().isChildOf(finish->transform())) << hit->name();
    EXPECT_GT(finish->getComponent<engine::ui::RectTransform>()->screenRect().size.x, 100.f);
    EXPECT_EQ(textOn("tuto_8", "price_text"), "20");
    press("tuto_8", 1.f);
    EXPECT_EQ(step(), "");
    EXPECT_FALSE(PlayerPrefsScript::is_tutorial);
    EXPECT_EQ(PlayerPrefsScript::tuto_count, 2);
    EXPECT_EQ(e.prefs().getInt("tuto_count"), 2);
    EXPECT_EQ(e.prefs().getInt("is_tutorial"), 0);
    EXPECT_EQ(e.prefs().getInt("TotalCash"), 0);
    EXPECT_EQ(e.prefs().getInt("TotalStar"), 0);
}

TEST_F(TutorialTest, SkippingFromTheSettingsEndsItForGoodAndTheCheckpointTargetIsDrawnAgain) {
    startScript& m = openMenu(true, 0);
    EXPECT_EQ(step(), "welcome_tuto");
    m.OpenSettings();
    e.run(1.f, kFrame);
    GameObject* skip = GameObject::find("SkipTutorial");
    ASSERT_NE(skip, nullptr);
    EXPECT_EQ(tutorial().skipText->text(), "SKIP");
    ASSERT_TRUE(skip->getComponent<engine::ui::Button>()->click());
    EXPECT_EQ(step(), "");
    EXPECT_EQ(e.prefs().getInt("is_tutorial"), 0);
    EXPECT_EQ(e.prefs().getInt("tuto_count"), 2);
    EXPECT_EQ(tutorial().skipText->text(), "DONE");
    EXPECT_FALSE(skip->getComponent<engine::ui::Button>()->interactable());

    openMenu(PlayerPrefsScript::is_tutorial, PlayerPrefsScript::tuto_count);
    EXPECT_EQ(step(), "");
    std::set<float> targets;
    for (int i = 0; i < 40; ++i) {
        startScript::drawRaceParameters(shell::GameModes::checkPoint);
        targets.insert(startScript::targetSpeed);
    }
    EXPECT_GT(targets.size(), 3u);
}

}  // namespace
