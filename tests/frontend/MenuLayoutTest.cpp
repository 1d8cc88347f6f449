// Every screen of the menu, and the tutorial's steps over them, fits a laptop's window and a wide phone's: each text
// fits its box and stays on screen, each button a finger can reach is whole on screen and none overlaps another. With
// ZORVIK_MENU_SHOTS=directory (and SDL_VIDEODRIVER=offscreen) it also writes each screen as SCREEN-WxH.png for looking
// at.
#include "../race/PictureWindow.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextLayout.h"
#include "frontend/Tutorial_Handler.h"
#include "frontend/startScript.h"
#include "scenes/Scenes.h"
#include "scenes/screens/BootScene.h"
#include "shell/PlayerPrefsScript.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using engine::GameObject;
using engine::ui::Rect;
using frontend::startScript;

constexpr float kFrame = 1.f / 60.f;

// The menu's tutorial, pending at progress `count`.
frontend::Tutorial_Handler& tutorial(int count) {
    // Both values are written again on every call, so a step starts at the given count whatever
    // the step before it left there. The instance is dereferenced unchecked, so the menu scene has
    // to be loaded first; openScreen does that before it runs a screen's opener.
    shell::PlayerPrefsScript::is_tutorial = true;
    shell::PlayerPrefsScript::tuto_count = count;
    return *frontend::Tutorial_Handler::instance;
}

// The name labels failures and becomes part of the picture's file name. The opener runs on a menu
// that has just been loaded, so it must make the whole way from home itself.
struct Screen {
    const char* name;
    std::function<void(startScript&)> open;
};

const std::vector<Screen>& screens() {
    static const std::vector<Screen> all{
        {"name", [](startScript& m) { m.OpenChangeNamePanel(); }},
        {"home", [](startScript&) {}},
        {"modes", [](startScript& m) { m.QuickRaceClicked(nullptr); }},
        {"description",
         [](startScript& m) {
             // With nullptr there is no button to punch, so each call acts at once and the next
             // can follow without a frame between them.
             m.QuickRaceClicked(nullptr);
             m.OpenDescriptionCheckPoint(nullptr);
         }},
        {"garage",
         [](startScript& m) {
             // On the career path picking a mode leads to the garage, where the quick race path
             // would go straight to the description.
             m.CareerClicked(nullptr);
             m.OpenDescriptionElimination(nullptr);
         }},
        {"settings", [](startScript& m) { m.OpenSettings(); }},
        {"exit",
         [](startScript& m) {
             m.MoveWithScaleAnimation(*m.Exit_prompt, {0, 0}, glm::vec3(1), 0.6f);
         }},
        {"privacy", [](startScript& m) { m.OpenPrivacy(); }},
        {"service", [](startScript& m) { m.OpenServiceFromStore(nullptr); }},
        // The tutorial's steps, over the screens they are about.
        {"tutorial-welcome", [](startScript&) { tutorial(0).showWelcome(); }},
        {"tutorial-checkpoint",
         [](startScript&) {
             tutorial(0).welcome_btn();
             tutorial(0).tuto_1_btn(nullptr);
         }},
        {"tutorial-target",
         [](startScript&) {
             tutorial(0).welcome_btn();
             tutorial(0).tuto_1_btn(nullptr);
             tutorial(0).tuto_2_btn(nullptr);
         }},
        {"tutorial-start",
         [](startScript&) {
             tutorial(0).welcome_btn();
             tutorial(0).tuto_1_btn(nullptr);
             tutorial(0).tuto_2_btn(nullptr);
             tutorial(0).tuto_3_btn();
         }},
        {"tutorial-garage",
         [](startScript&) {
             // The garage and service steps belong to progress 1, the race steps above to progress
             // 0.
             tutorial(1).tuto_5_btn(nullptr);
             tutorial(1).tuto_2_btn(nullptr);
         }},
        {"tutorial-service",
         [](startScript&) {
             tutorial(1).tuto_5_btn(nullptr);
             tutorial(1).tuto_2_btn(nullptr);
             tutorial(1).tuto_6_btn(nullptr);
         }},
    };
    return all;
}

// One pixel of slack absorbs rounding: on a screen 1280 wide a right edge at 1280.8 passes and one
// at 1281.5 fails.
bool within(const Rect& inner, glm::vec2 screen) {
    const float slack = 1.f;
    return inner.min.x >= -slack && inner.min.y >= -slack && inner.max().x <= screen.x + slack &&
           inner.max().y <= screen.y + slack;
}

// Rectangles must cut more than one pixel into each other on both axes. With a ending at x = 100,
// a neighbour starting at 99.5 only touches it, while one starting at 98 overlaps if the heights
// do too.
bool overlap(const Rect& a, const Rect& b) {
    return a.min.x < b.max().x - 1 && b.min.x < a.max().x - 1 && a.min.y < b.max().y - 1 && b.min.y < a.max().y - 1;
}

// Casts at the object's centre and climbs from whatever was hit towards the root. A hit on a
// button's own label therefore counts for the button, while a panel lying over it gives false, as
// does hitting nothing.
bool reachable(engine::Engine& e, GameObject& obj) {
    GameObject* hit = e.ui().raycast(engine::ui::EventSystem::screenCenterOf(obj));
    for (engine::Transform* t = hit ? &hit->transform() : nullptr; t; t = t->parent())
        if (&t->gameObject() == &obj) return true;
    return false;
}

// Parents come before their children, and an inactive object hides its whole subtree from the
// walk.
void visit(engine::Transform& t, const std::function<void(GameObject&)>& fn) {
    if (!t.gameObject().activeInHierarchy()) return;
    fn(t.gameObject());
    for (engine::Transform* c : t.children()) visit(*c, fn);
}

class MenuLayoutTest : public ::testing::TestWithParam<glm::ivec2> {
protected:
    void SetUp() override {
        scenes::registerScenes();
        e.prefs().setInt("is_tutorial", 0);  // a returning player's menu: no step over the screens
        e.loadSceneFrom("Boot", scenes::buildPersistentObjects);
        // A menu loaded with this at 0 opens on the name entry, which would lie over the screens
        // under test.
        e.prefs().setInt("PlayerNameSetted", 1);
        e.prefs().setString("PlayerSetName", std::string(16, 'W'));  // the longest name, of the widest letters
        // Without the variable no window is made and the layout checks run just the same.
        const char* dir = std::getenv("ZORVIK_MENU_SHOTS");
        if (dir) {
            shotDir = dir;
            std::filesystem::create_directories(shotDir);
            window = std::make_unique<racetest::PictureWindow>(e, size().x, size().y);
        }
    }
    glm::ivec2 size() const { return GetParam(); }
    void openScreen(const Screen& s) {
        // The flag is static and a tutorial screen leaves it true, so it is cleared before the
        // load, or the next screen would inherit it.
        shell::PlayerPrefsScript::is_tutorial = false;
        ASSERT_TRUE(e.loadSceneNow("Orvel_MainMenu"));
        e.frame(kFrame);
        s.open(*startScript::startsCriptInstance);
        // Seventy-two frames let the opening animations settle, so the rectangles are measured at
        // rest.
        e.run(1.2f, kFrame);
        e.input().setScreenSize(size().x, size().y);
        e.ui().setScreenSize(size().x, size().y);
        e.frame(kFrame);  // what follows the screen's size (a step's cut-out) takes it up
    }

    engine::Engine e;
    std::string shotDir;
    // Declared after the engine it was given, so it is destroyed before it.
    std::unique_ptr<racetest::PictureWindow> window;
};

TEST_P(MenuLayoutTest, EveryScreenFitsWithNothingOffScreenOrOverlapping) {
    const glm::vec2 screen(size());
    for (const Screen& s : screens()) {
        SCOPED_TRACE(s.name);
        openScreen(s);
        GameObject* canvas = GameObject::find("MenuCanvas");
        ASSERT_NE(canvas, nullptr);
        std::vector<std::pair<std::string, Rect>> buttons;
        visit(canvas->transform(), [&](GameObject& obj) {
            const auto* rt = obj.getComponent<engine::ui::RectTransform>();
            // Skips this object only; the walk still goes on to its children.
            if (!rt) return;
            if (const auto* text = obj.getComponent<engine::ui::Text>(); text && !text->text().empty()) {
                EXPECT_FALSE(text->layout().overflows()) << obj.name() << " \"" << text->text() << "\"";
                // Text lying under another panel need only fit its box. A button's label must also
                // be on screen, even when something covers it.
                if (reachable(e, obj) || obj.getComponentInParent<engine::ui::Button>()) {
                    EXPECT_TRUE(within(rt->screenRect(), screen)) << obj.name();
                }
            }
            // Covered or disabled buttons are left out; otherwise home's buttons would count as
            // overlapping those of a dialog opened over them.
            if (const auto* b = obj.getComponent<engine::ui::Button>(); b && b->interactable() && reachable(e, obj)) {
                EXPECT_TRUE(within(rt->screenRect(), screen)) << obj.name();
                buttons.emplace_back(obj.name(), rt->screenRect());
            }
        });
        // With no button collected the pair check below would pass without comparing anything.
        EXPECT_GE(buttons.size(), 1u);
        // Starting j after i compares each pair once and no button with itself: three buttons give
        // 0-1, 0-2 and 1-2.
        for (std::size_t i = 0; i < buttons.size(); ++i)
            for (std::size_t j = i + 1; j < buttons.size(); ++j)
                EXPECT_FALSE(overlap(buttons[i].second, buttons[j].second))
                    << buttons[i].first << " and " << buttons[j].first;
        // A window that is missing or did not open costs only the picture, named for example
        // home-1280x720.png.
        if (window && window->open()) {
            EXPECT_TRUE(window->write(shotDir + "/" + s.name + "-" + std::to_string(size().x) + "x" +
                                      std::to_string(size().y) + ".png"));
        }
    }
}

// Each size runs as its own test with its own engine, and the generator ends its name in 1280x720
// or 2400x1080 in place of an index.
INSTANTIATE_TEST_SUITE_P(Sizes, MenuLayoutTest, ::testing::Values(glm::ivec2{1280, 720}, glm::ivec2{2400, 1080}),
                         [](const auto& info) {
                             return std::to_string(info.param.x) + "x" + std::to_string(info.param.y);
                         });

}  // namespace
