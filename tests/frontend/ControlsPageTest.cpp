// The controls page: a key or pad button pressed after its button is what the action answers
// to from then on, in this run and the next.
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "frontend/MenuControls.h"
#include "frontend/startScript.h"
#include "scenes/Scenes.h"
#include "scenes/screens/BootScene.h"
#include "shell/ControlBindings.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;
using engine::Action;
using engine::GamepadButton;
using engine::Key;
using frontend::MenuControls;

constexpr float kFrame = 1.f / 60.f;

// One run of the game on a given profile, opened at the controls page. The engine is a member, so
// the run ends when this object goes out of scope, and the raw pointers are good just as long.
class ControlsPage {
public:
    // The order matters: scenes are registered and the persistent objects built before the menu
    // loads, and the name preference is set before the menu can read it. The frame lets the menu
    // start before its instance is fetched.
    explicit ControlsPage(const std::string& profile) : e(engine::EngineConfig{profile}) {
        scenes::registerScenes();
        e.loadSceneFrom("Boot", scenes::buildPersistentObjects);
        e.prefs().setInt("PlayerNameSetted", 1);
        e.loadSceneNow("Orvel_MainMenu");
        e.frame(kFrame);
        menu = frontend::startScript::startsCriptInstance.get();
        menu->OpenSettings();
        menu->OpenControlsPage();
        // Gives the opened page a second to settle before its objects are looked up.
        e.run(1.f, kFrame);
        box = &menu->controlsPage->transform().find("Panel/midPanel")->gameObject();
        page = box->getComponent<MenuControls>();
    }
    void press(const std::string& button) {
        // The row is named after the part behind the underscore: "Key_PedalLeft" is found at
        // "PedalLeftRow/Key_PedalLeft".
        const std::string row = button.substr(button.find('_') + 1) + "Row/";
        box->transform().find(row + button)->gameObject().getComponent<engine::ui::Button>()->click();
        e.run(0.5f, kFrame);
    }
    // Press and release get a frame each, so the game sees the key go down and it is up again
    // before the next one.
    void key(Key k) {
        e.input().injectKey(k, true);
        e.frame(kFrame);
        e.input().injectKey(k, false);
        e.frame(kFrame);
    }
    // The label on the binding's button, found by the same row rule as in press().
    std::string shown(const std::string& button) {
        const std::string row = button.substr(button.find('_') + 1) + "Row/";
        return box->transform().find(row + button + "/Text")->gameObject().getComponent<engine::ui::Text>()->text();
    }

    engine::Engine e;
    frontend::startScript* menu = nullptr;
    engine::GameObject* box = nullptr;
    MenuControls* page = nullptr;
};

class ControlsPageTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string tmpl = fs::temp_directory_path() / "controls-page-XXXXXX";
        // mkdtemp replaces the X's in place, so the string holds the real directory name
        // afterwards. Each test thus has a profile of its own.
        ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
        dir_ = tmpl;
    }
    void TearDown() override { fs::remove_all(dir_); }
    std::string profile() const { return (fs::path(dir_) / "profile.db").string(); }

    std::string dir_;
};

TEST_F(ControlsPageTest, ARebindingSurvivesARestart) {
    {
        // Lives in an inner block so that the first engine is gone before a second one opens the
        // same profile.
        ControlsPage p(profile());
        ASSERT_NE(p.page, nullptr);
        EXPECT_EQ(p.shown("Key_PedalLeft"), "Z");
        p.press("Key_PedalLeft");
        EXPECT_EQ(p.page->listeningFor(), Action::PedalLeft);
        p.key(Key::S);
        // Action::Count means that the page is not listening for anything.
        EXPECT_EQ(p.page->listeningFor(), Action::Count);
        EXPECT_EQ(p.shown("Key_PedalLeft"), "S");
        p.press("Pad_Brake");
        // The trigger is an axis, yet pushed fully it is taken as a button and can be bound like
        // one.
        p.e.input().injectGamepadAxis(engine::GamepadAxis::RightTrigger, 1.f);
        p.e.frame(kFrame);
        EXPECT_EQ(p.shown("Pad_Brake"), "RT");
    }
    // A bare engine without the menu: the bindings can only come from the profile, through
    // applyStoredBindings.
    engine::Engine next(engine::EngineConfig{profile()});
    shell::applyStoredBindings(next.input());
    EXPECT_EQ(next.input().binding(Action::PedalLeft).key, Key::S);
    EXPECT_EQ(next.input().binding(Action::Brake).pad, GamepadButton::RightTrigger);
    // Checks the binding in use as well as in the table: the new key must trigger the action by
    // its name.
    next.input().injectKey(Key::S, true);
    next.frame(kFrame);
    EXPECT_TRUE(next.input().getButton("PedalLeft"));
}

// While it listens: a fixed key is refused and it listens on, Backspace leaves the action
// without a key, Escape keeps what was there.
TEST_F(ControlsPageTest, TheListenerRefusesFixedKeysClearsOnBackspaceAndKeepsOnEscape) {
    ControlsPage p(profile());
    ASSERT_NE(p.page, nullptr);
    p.press("Key_PedalRight");
    p.key(Key::X);
    EXPECT_EQ(p.page->listeningFor(), Action::PedalRight);
    EXPECT_NE(p.page->listeningText->text().find("X always keeps"), std::string::npos);
    EXPECT_EQ(p.shown("Key_PedalRight"), "C");
    // No second press() is needed, because the refused X left the page listening for the same
    // action.
    p.key(Key::Backspace);
    EXPECT_EQ(p.shown("Key_PedalRight"), "-");

    p.press("Key_Nitro");
    p.key(Key::Escape);
    EXPECT_EQ(p.page->listeningFor(), Action::Count);
    EXPECT_EQ(p.shown("Key_Nitro"), "N");
    EXPECT_TRUE(p.menu->controlsPage->activeSelf());  // Escape on the page leaves the page open

    // PedalRight was left without a key above, so the reset has something to bring back.
    p.box->transform().find("ResetControls")->gameObject().getComponent<engine::ui::Button>()->click();
    p.e.run(0.5f, kFrame);
    EXPECT_EQ(p.shown("Key_PedalRight"), "C");
}

}  // namespace
