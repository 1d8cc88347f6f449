#pragma once
// A one-line text entry. It shows its text through the Text on its "Text" child and, while
// the text is empty, the "Placeholder" child (a greyed hint). A click focuses it (the event
// system routes typed text, backspace and return to the focused field); return or a press
// elsewhere ends the edit and raises onEndEdit with the text (hiding the field ends it
// without the event). Typed and pasted text loses
// its control characters and invalid UTF-8, and stops at characterLimit code points
// (0 = no limit). The caret blinks on unscaled time, so it blinks in a paused game too.
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/ui/PointerClickHandler.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::ui {

class Text;

class InputField final : public Behaviour, public PointerClickHandler {
public:
    static constexpr float kCaretBlinkSeconds = 0.53f;  // each on and off phase, unscaled s

    InputField() = default;
    /// A copy keeps text and settings, with no listeners and no focus.
    InputField(const InputField& o);

    /// Raised with the new text whenever it changes.
    Event<const std::string&> onValueChanged;
    /// Raised with the text when an edit ends (return, or focus lost).
    Event<const std::string&> onEndEdit;
    /// Subscribes `fn` to onEndEdit for the field's lifetime.
    void addEndEditListener(std::function<void(const std::string&)> fn);

    const std::string& text() const { return text_; }
    /// Replaces the text (cleaned and limited like typed text).
    void setText(std::string_view utf8);
    /// 0 = unlimited; a smaller limit cuts the current text.
    int characterLimit() const { return limit_; }
    void setCharacterLimit(int codePoints);
    bool interactable() const { return interactable_; }
    void setInteractable(bool on);

    /// Appends typed or pasted text; returns how many code points were taken.
    int appendText(std::string_view utf8);
    /// Removes the last code point (false when empty).
    bool backspace();

    bool isFocused() const { return focused_; }
    /// Starts editing (the event system calls this on a click).
    void activate();
    /// Ends editing and raises onEndEdit (nothing when not focused).
    void deactivate();

    void awake() override { refreshChildren(); }
    void start() override { refreshChildren(); }
    void update() override;
    void onDisable() override;
    void onPointerClick(const PointerEventData& e) override;

private:
    int appendClean(std::string_view utf8);
    Text* textComponent() const;
    void refreshChildren();
    void changed();

    std::string text_;
    int limit_ = 0;
    bool interactable_ = true;
    bool focused_ = false;
    float blinkTimer_ = 0.f;
    std::vector<Subscription> listeners_;
};

}  // namespace engine::ui
