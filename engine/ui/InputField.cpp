/*
 * Holds an edited string and pushes it out to child objects and listeners. Each edit goes through
 * appendClean or cuts text_ directly, then calls changed(), which refreshes the children before
 * raising onValueChanged. Focus is a separate flag: activate and deactivate switch it, and update
 * blinks the caret while it is set. The child Text is looked up on each use, so it may be absent.
 */
#include "engine/ui/InputField.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Utf8.h"
#include "engine/ui/Text.h"

#include <cmath>

namespace engine::ui {

InputField::InputField(const InputField& o)
    : Behaviour(o), PointerClickHandler(), text_(o.text_), limit_(o.limit_), interactable_(o.interactable_) {}

void InputField::addEndEditListener(std::function<void(const std::string&)> fn) {
    listeners_.push_back(onEndEdit.subscribe(std::move(fn)));
}

void InputField::setText(std::string_view utf8) {
    // The swap leaves text_ empty, so appendClean counts the limit from zero, and keeps the old
    // text for the comparison that suppresses the event when nothing changed.
    std::string before;
    before.swap(text_);
    appendClean(utf8);
    if (text_ != before) changed();
}

void InputField::setCharacterLimit(int codePoints) {
    limit_ = codePoints > 0 ? codePoints : 0;
    if (limit_ == 0 || utf8::length(text_) <= static_cast<std::size_t>(limit_)) return;
    // The size of the prefix is a byte offset, so the cut falls between code points.
    text_.erase(utf8::prefix(text_, static_cast<std::size_t>(limit_)).size());
    changed();
}

void InputField::setInteractable(bool on) {
    interactable_ = on;
    if (!on) deactivate();
}

int InputField::appendText(std::string_view utf8) {
    const int taken = appendClean(utf8);
    if (taken > 0) changed();
    return taken;
}

int InputField::appendClean(std::string_view utf8) {
    std::size_t count = utf8::length(text_);
    int taken = 0;
    char32_t cp;
    for (std::size_t pos = 0; pos < utf8.size();) {
        if (limit_ > 0 && count >= static_cast<std::size_t>(limit_)) break;
        // The loop has no increment: it relies on decode moving pos on, for rejected input too.
        if (!utf8::decode(utf8, pos, cp) || utf8::isControl(cp)) continue;
        utf8::append(text_, cp);
        ++count, ++taken;
    }
    return taken;
}

bool InputField::backspace() {
    if (!utf8::popBack(text_)) return false;
    changed();
    return true;
}

void InputField::changed() {
    blinkTimer_ = 0.f;  // the caret shows at once after typing
    refreshChildren();
    onValueChanged.raise(text_);
}

void InputField::activate() {
    if (!interactable_ || !isActiveAndEnabled() || focused_) return;
    focused_ = true;
    blinkTimer_ = 0.f;
    refreshChildren();
}

void InputField::deactivate() {
    if (!focused_) return;
    // Cleared before the event, so a handler that calls deactivate again returns at once.
    focused_ = false;
    refreshChildren();
    onEndEdit.raise(text_);
}

void InputField::update() {
    if (!focused_) return;
    blinkTimer_ += Time::unscaledDeltaTime();
    // One period is 1.06 s: at 1.3 s the remainder is 0.24, below 0.53, so the caret shows; at 0.7
    // s it is hidden.
    if (Text* t = textComponent())
        t->setCaretVisible(std::fmod(blinkTimer_, 2.f * kCaretBlinkSeconds) < kCaretBlinkSeconds);
}

void InputField::onDisable() {
    // Hiding or unloading ends the edit quietly: handlers must not run while the scene
    // around them may be coming down.
    focused_ = false;
    if (Text* t = textComponent()) t->setCaretVisible(false);
}

void InputField::onPointerClick(const PointerEventData&) { activate(); }

Text* InputField::textComponent() const {
    Transform* child = transform().find("Text");
    return child ? child->gameObject().getComponent<Text>() : nullptr;
}

void InputField::refreshChildren() {
    if (Text* t = textComponent()) {
        t->setText(text_);
        t->setCaretVisible(focused_);
    }
    if (Transform* placeholder = transform().find("Placeholder")) {
        const bool show = text_.empty();
        if (placeholder->gameObject().activeSelf() != show) placeholder->gameObject().setActive(show);
    }
}

}  // namespace engine::ui
