/*
 * Rebinds an action's key or pad button by listening for one press. A Listen call stores the
 * action and the device and shows the prompt; update then polls the input and hands an accepted
 * press to bind, which stores it, ends the listening and redraws the labels. action_ tells whether
 * a press is awaited, with Action::Count meaning idle.
 */
#include "frontend/MenuControls.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "shell/ControlBindings.h"

#include <cctype>

namespace frontend {

namespace {
using engine::Action;
using engine::Binding;
using engine::GamepadButton;
using engine::Key;
using shell::keyLabel;
using shell::padLabel;

constexpr const char* kChoices = "Backspace: none    Escape: keep";

engine::Input& input() { return engine::Engine::current().input(); }
}  // namespace

std::string MenuControls::actionLabel(Action action) {
    // "PedalLeft" -> "PEDAL LEFT"
    std::string label;
    for (const char* c = engine::actionName(action); *c; ++c) {
        // The empty test keeps a space from going ahead of the first capital.
        if (std::isupper(static_cast<unsigned char>(*c)) && !label.empty()) label += ' ';
        label += static_cast<char>(std::toupper(static_cast<unsigned char>(*c)));
    }
    return label;
}

void MenuControls::start() {
    // Stored bindings go into the input first, because showBindings reads its labels back from
    // there.
    shell::applyStoredBindings(input());
    stopListening();
    showBindings();
}

void MenuControls::update() {
    if (action_ == Action::Count) return;
    const engine::Input& in = input();
    // Escape and Backspace are tested before the split by device, so they also work while a pad
    // button is awaited, and neither can become the new key.
    if (in.getKeyDown(Key::Escape)) {
        stopListening();
        return;
    }
    if (in.getKeyDown(Key::Backspace)) {
        // The binding is copied whole and one half changed, so unbinding the key leaves the pad
        // button as it was, and the reverse.
        Binding b = in.binding(action_);
        if (pad_) b.pad = GamepadButton::Count;
        else b.key = Key::None;
        bind(b);
        return;
    }
    if (pad_) takePad(in);
    else takeKey(in);
}

void MenuControls::takeKey(const engine::Input& in) {
    // Keys are scanned in enum order: if two go down in the same frame the lower value is taken,
    // and a reserved one ends the scan.
    for (int k = 1; k < static_cast<int>(Key::Count); ++k) {
        const auto key = static_cast<Key>(k);
        if (!in.getKeyDown(key)) continue;
        if (shell::reservedKey(key)) {
            if (listeningText)
                listeningText->setText(keyLabel(key) + " always keeps its own job: pick another key\n" + kChoices);
            // action_ is untouched here, so the next update listens again.
            return;
        }
        Binding b = in.binding(action_);
        b.key = key;
        bind(b);
        return;
    }
}

void MenuControls::takePad(const engine::Input& in) {
    for (int p = 0; p < static_cast<int>(GamepadButton::Count); ++p) {
        const auto button = static_cast<GamepadButton>(p);
        if (!in.gamepadButtonDown(button)) continue;
        Binding b = in.binding(action_);
        b.pad = button;
        bind(b);
        return;
    }
}

void MenuControls::bind(Binding binding) {
    // Storing comes first, since stopListening sets action_ to Count and the action would be lost.
    shell::storeBinding(input(), action_, binding);
    stopListening();
    showBindings();
}

void MenuControls::ListenKey(Action action) { listen(action, false); }
void MenuControls::ListenPad(Action action) { listen(action, true); }

void MenuControls::listen(Action action, bool pad) {
    if (action >= Action::Count) return;
    action_ = action;
    pad_ = pad;
    if (listeningText)
        listeningText->setText((pad ? "Press a pad button for " : "Press a key for ") + actionLabel(action) + "\n" +
                               kChoices);
    if (listening) listening->setActive(true);
}

void MenuControls::stopListening() {
    action_ = Action::Count;
    if (listening) listening->setActive(false);
}

void MenuControls::ResetControls() {
    // Ends a pending listen, so a later press cannot overwrite a default just restored.
    stopListening();
    shell::resetBindings(input());
    showBindings();
}

void MenuControls::showBindings() {
    const engine::Input& in = input();
    for (std::size_t i = 0; i < kActions; ++i) {
        const Binding b = in.binding(static_cast<Action>(i));
        if (keyTexts[i]) keyTexts[i]->setText(keyLabel(b.key));
        if (padTexts[i]) padTexts[i]->setText(padLabel(b.pad));
    }
}

}  // namespace frontend
