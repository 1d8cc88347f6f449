// Keys reach a canvas's buttons: the arrows walk between them by where they stand, Return
// presses the focused one, and only what a finger could tap takes the focus.
#include "engine/ui/FocusNavigator.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiFactory.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::GameObject;
using engine::Key;
using namespace engine::ui;

class FocusNavigatorTest : public ::testing::Test {
protected:
    engine::Engine e;
    GameObject& canvas = UiFactory::canvas();
    FocusNavigator& nav = canvas.addComponent<FocusNavigator>();
    std::vector<std::string> clicks;

    Button& button(const std::string& name, glm::vec2 at, GameObject* parent = nullptr) {
        Button& b = UiFactory::button(parent ? *parent : canvas, name, name, {0.5f, 0.5f}, at, {160.f, 80.f});
        b.addListener([this, name] { clicks.push_back(name); });
        return b;
    }
    void key(Key k) {
        e.input().injectKey(k, true);
        e.frame(1.f / 60.f);
        e.input().injectKey(k, false);
        e.frame(1.f / 60.f);
    }
    std::string focused() const { return nav.focused() ? nav.focused()->name() : "none"; }
};

// A 2x2 grid: the first key shows the focus, the next ones move it by row and column.
TEST_F(FocusNavigatorTest, ArrowsWalkAGridAndReturnPressesTheFocusedButton) {
    button("TopLeft", {-200, 100});
    button("TopRight", {200, 100});
    button("BottomLeft", {-200, -100});
    button("BottomRight", {200, -100});
    e.frame(1.f / 60.f);
    key(Key::RightArrow);
    EXPECT_EQ(focused(), "TopLeft") << "the first key only shows where the focus is";
    struct Step {
        Key key;
        const char* then;
    };
    for (const Step s : {Step{Key::RightArrow, "TopRight"},
                         {Key::DownArrow, "BottomRight"},
                         {Key::LeftArrow, "BottomLeft"},
                         {Key::LeftArrow, "BottomLeft"},
                         {Key::UpArrow, "TopLeft"}}) {
        key(s.key);
        EXPECT_EQ(focused(), s.then);
    }
    key(Key::Return);
    EXPECT_EQ(clicks, std::vector<std::string>{"TopLeft"});
}

// A panel over the menu keeps the focus on itself: the buttons it covers cannot be reached.
TEST_F(FocusNavigatorTest, AButtonCoveredByAnOpenPanelNeverTakesTheFocus) {
    button("Under", {-200, 0});
    GameObject& panel = UiFactory::panel("Prompt", canvas, {0.5f, 0.5f}, {150, 0}, {700, 400});
    button("Yes", {-100, 0}, &panel);
    button("No", {100, 0}, &panel);
    e.frame(1.f / 60.f);
    key(Key::LeftArrow);
    key(Key::LeftArrow);
    key(Key::LeftArrow);
    EXPECT_EQ(focused(), "Yes");
    panel.setActive(false);
    key(Key::Return);
    EXPECT_TRUE(clicks.empty()) << "a focused button that went away is not pressed";
    key(Key::DownArrow);
    EXPECT_EQ(focused(), "Under");
}

// A focused slider takes left and right for itself, in steps, and stays within 0..1.
TEST_F(FocusNavigatorTest, AFocusedSliderMovesInStepsWithinItsRange) {
    GameObject& track = UiFactory::rect("Volume", canvas, {0.5f, 0.5f}, {0, 0}, {300, 40});
    UiFactory::image(track, {1, 1, 1, 1});
    auto& slider = track.addComponent<Slider>();
    slider.setValueWithoutNotify(0.95f);
    std::vector<float> seen;
    slider.addListener([&seen](float v) { seen.push_back(v); });
    e.frame(1.f / 60.f);
    key(Key::DownArrow);
    ASSERT_EQ(focused(), "Volume");
    key(Key::RightArrow);
    key(Key::RightArrow);
    EXPECT_FLOAT_EQ(slider.value(), 1.f);
    EXPECT_EQ(seen.size(), 1u) << "no change, no event";
    for (int i = 0; i < 12; ++i) key(Key::LeftArrow);
    EXPECT_FLOAT_EQ(slider.value(), 0.f);
}

}  // namespace
