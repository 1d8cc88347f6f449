/*
 * Types into a name field through an EventSystem and checks what the field keeps, shows and
 * reports. The fixture builds a form with the field and one button; a click by object name gives
 * the field the focus, and text and keys sent to the EventSystem then go to it. Some tests hand
 * text to the field directly, which needs no focus. They cover filtering of bad characters, limits
 * counted in characters, the ways an edit ends, and the caret.
 */
#include "engine/ui/InputField.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::GameObject;
using namespace engine::ui;

class NameField : public ::testing::Test {
protected:
    void SetUp() override {
        // The scene is built before this call returns: the builder sets `field`, and the listener
        // below is added to it straight away.
        engine.loadSceneFrom("Form", [this] {
            GameObject& canvas = UiFactory::canvas();
            // The last argument is the character limit, 8, which the limit test relies on.
            field = &UiFactory::inputField("NameField", canvas, "Your name", {0.5f, 0.5f}, {0, 0}, {400, 80}, 8);
            UiFactory::button(canvas, "OkClicked", "OK", {0.5f, 0.f}, {0, 40});
        });
        field->addEndEditListener([this](const std::string& s) { ended.push_back(s); });
    }
    void clickOn(const std::string& name) {
        // The object must exist and be active under this name, as the result of the lookup is used
        // unchecked.
        const glm::vec2 at = EventSystem::screenCenterOf(*GameObject::find(name));
        events.pointerDown(0, at);
        events.pointerUp(0, at);
    }
    std::string shown(const char* child) const {
        return field->transform().find(child)->gameObject().getComponent<Text>()->text();
    }
    bool placeholderShown() const { return field->transform().find("Placeholder")->gameObject().activeSelf(); }

    std::vector<std::string> ended;  // outlives the engine: its teardown may still end an edit
    engine::Engine engine;
    EventSystem events;
    InputField* field = nullptr;
};

TEST_F(NameField, TypingAfterAClickFillsTheFieldAndItsText) {
    events.textInput("ignored");  // nothing focused yet
    EXPECT_TRUE(placeholderShown());
    clickOn("NameField");
    EXPECT_EQ(events.focusedField(), field);
    events.textInput("Mi");
    events.textInput("ka");
    EXPECT_EQ(field->text(), "Mika");
    EXPECT_EQ(shown("Text"), "Mika");
    EXPECT_FALSE(placeholderShown());
    events.keyBackspace();
    EXPECT_EQ(field->text(), "Mik");
}

TEST_F(NameField, ControlCharactersAndBrokenUtf8NeverGetIn) {
    const std::pair<std::string, std::string> cases[] = {
        {"a\tb", "ab"},
        {"\x1b[31mred", "[31mred"},
        {"x\x7fy", "xy"},
        {"two\nlines\r", "twolines"},
        {"nel\xc2\x85", "nel"},  // U+0085, a C1 control
        {"\xff\xfe"
         "ok",
         "ok"},                        // not UTF-8
        {"\xe2\x82", ""},              // a cut-off sequence
        {"Zo\xc3\xab", "Zo\xc3\xab"},  // ë stays
    };
    for (const auto& [typed, kept] : cases) {
        // appendText() adds to what is there, so each case has to start from an empty field.
        field->setText("");
        field->appendText(typed);
        EXPECT_EQ(field->text(), kept) << "typed \"" << typed << "\"";
    }
}

TEST_F(NameField, TextStopsAtTheCharacterLimitCountingCharactersNotBytes) {
    clickOn("NameField");
    // The result is the number of characters that were taken, not the number offered.
    EXPECT_EQ(field->appendText("Alexandra the Great"), 8);  // a paste is cut, not refused
    EXPECT_EQ(field->text(), "Alexandr");
    events.textInput("x");
    EXPECT_EQ(field->text(), "Alexandr");

    field->setText("\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9");  // ten é
    EXPECT_EQ(field->text().size(), 16u);  // eight é, two bytes each
    events.keyBackspace();
    EXPECT_EQ(field->text().size(), 14u);  // a whole é goes, never half of one
    // A lower limit applies at once to the text already in the field: seven characters become
    // three.
    field->setCharacterLimit(3);
    EXPECT_EQ(field->text(), "\xc3\xa9\xc3\xa9\xc3\xa9");
}

// Whatever a screen is handed (a name of two million characters from an edited profile), a
// text keeps a bounded start of it, so the layout and its glyph buffers stay small.
TEST_F(NameField, ATextKeepsABoundedStartOfAHugeString) {
    Text& label = *GameObject::find("OkClicked")->transform().find("Label")->gameObject().getComponent<Text>();
    label.setText(std::string(2'000'000, 'W'));
    // Each W is a single byte, so size() counts characters here. With wider characters the two
    // would differ.
    EXPECT_EQ(label.text().size(), Text::maxCodePoints);
    label.setText("OK");
    EXPECT_EQ(label.text(), "OK");
}

TEST_F(NameField, ReturnOrAPressElsewhereEndsTheEdit) {
    clickOn("NameField");
    events.textInput("Ada");
    events.keyReturn();
    EXPECT_EQ(events.focusedField(), nullptr);
    // Return gave up the focus, so this goes nowhere and the text stays "Ada".
    events.textInput("!");
    EXPECT_EQ(field->text(), "Ada");

    // A new edit goes on from the text the field holds, so the "m" makes "Adam". Pressing the
    // other button then ends the edit just as Return does.
    clickOn("NameField");
    events.textInput("m");
    clickOn("OkClicked");
    EXPECT_EQ(events.focusedField(), nullptr);
    EXPECT_EQ(ended, (std::vector<std::string>{"Ada", "Adam"}));
}

TEST_F(NameField, TheCaretBlinksOnlyWhileEditing) {
    Text& text = *field->transform().find("Text")->gameObject().getComponent<Text>();
    engine.frame(1.f / 60);
    EXPECT_FALSE(text.caretVisible());
    clickOn("NameField");
    int on = 0, off = 0;
    for (int i = 0; i < 120; ++i) {  // two seconds: several blinks
        engine.frame(1.f / 60);
        (text.caretVisible() ? on : off)++;
    }
    // Over 30 frames of 120 each way shows that the caret spends real time both on and off,
    // without tying the test to one blink rate.
    EXPECT_GT(on, 30);
    EXPECT_GT(off, 30);
    events.keyReturn();
    // No frame runs in between: ending the edit hides the caret itself and does not wait for the
    // next update.
    EXPECT_FALSE(text.caretVisible());
}

}  // namespace
