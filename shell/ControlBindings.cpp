/*
 * Carries key and pad bindings between the live input and the preferences. Loading goes through
 * storedBinding for each action, while storeBinding and resetBindings change both sides together
 * so that they agree after a restart. An action's key and pad button are separate entries, and an
 * unreadable one falls back to its default without touching the other.
 */
#include "shell/ControlBindings.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/storage/Prefs.h"

#include <cctype>
#include <iterator>
#include <string>

namespace shell {

namespace {
using engine::Action;
using engine::Binding;
using engine::GamepadButton;
using engine::Key;

constexpr Key kReserved[] = {Key::UpArrow, Key::DownArrow, Key::LeftArrow, Key::RightArrow, Key::X,
                             Key::B,       Key::R,         Key::F,         Key::V,          Key::E,
                             Key::Q,       Key::Escape,    Key::Return,    Key::F3,         Key::F11};

// The action's name is part of the entry's name, so renaming an action loses the bindings players
// have stored for it.
std::string keyPref(Action a) { return std::string("KeyBinding_") + engine::actionName(a); }
std::string padPref(Action a) { return std::string("PadBinding_") + engine::actionName(a); }

// Indexed by the button's enum value, so the order must follow GamepadButton; the assertion below
// checks only the count.
constexpr const char* kPadLabels[] = {"A", "B", "X", "Y", "START", "BACK", "LB", "RB", "LT", "RT"};
static_assert(std::size(kPadLabels) == static_cast<std::size_t>(GamepadButton::Count));

constexpr auto kActionCount = static_cast<int>(Action::Count);

Binding storedBinding(Action a) {
    const Binding fallback = engine::defaultBinding(a);
    Binding b = fallback;
    engine::Prefs& prefs = engine::prefs();
    if (prefs.hasKey(keyPref(a))) {
        const std::string name = prefs.getString(keyPref(a));
        const Key k = engine::keyFromName(name);
        // Key::None comes back both for "none" and for an unknown name, so the text itself tells a
        // deliberately unbound key from a bad entry.
        if ((k != Key::None || name == "none") && !reservedKey(k)) b.key = k;
        else
            engine::logf("controls: {} = \"{}\" is not a key that can be bound; {} kept", keyPref(a), name,
                         engine::keyName(fallback.key));
    }
    if (prefs.hasKey(padPref(a))) {
        const std::string name = prefs.getString(padPref(a));
        const GamepadButton p = engine::padButtonFromName(name);
        // GamepadButton::Count stands for no button, as Key::None does for keys.
        if (p != GamepadButton::Count || name == "none") b.pad = p;
        else
            engine::logf("controls: {} = \"{}\" is not a pad button; {} kept", padPref(a), name,
                         engine::padButtonName(fallback.pad));
    }
    return b;
}

void save(Action a, Binding b) {
    engine::prefs().setString(keyPref(a), engine::keyName(b.key));
    engine::prefs().setString(padPref(a), engine::padButtonName(b.pad));
}
}  // namespace

bool reservedKey(Key key) {
    for (Key r : kReserved)
        if (r == key) return true;
    return false;
}

std::string keyLabel(Key key) {
    if (key == Key::None) return "-";
    std::string label = engine::keyName(key);
    // The cast to unsigned char is needed because toupper is undefined for negative values.
    for (char& c : label) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return label;
}

std::string padLabel(GamepadButton button) {
    const auto i = static_cast<std::size_t>(button);
    return i < std::size(kPadLabels) ? kPadLabels[i] : "-";
}

void applyStoredBindings(engine::Input& input) {
    for (int i = 0; i < kActionCount; ++i) input.bind(static_cast<Action>(i), storedBinding(static_cast<Action>(i)));
}

bool storeBinding(engine::Input& input, Action action, Binding binding) {
    // Checked before anything is changed, so a refusal leaves input and preferences as they were.
    if (action >= Action::Count || reservedKey(binding.key)) return false;
    for (int i = 0; i < kActionCount; ++i) {
        const auto other = static_cast<Action>(i);
        if (other == action) continue;
        Binding b = input.binding(other);
        // Unbound halves never clash, otherwise two actions without a key would count as sharing
        // one.
        const bool sameKey = binding.key != Key::None && b.key == binding.key;
        const bool samePad = binding.pad != GamepadButton::Count && b.pad == binding.pad;
        if (!sameKey && !samePad) continue;
        // Only the clashing half is cleared: an action on Z and A that loses Z keeps A.
        if (sameKey) b.key = Key::None;
        if (samePad) b.pad = GamepadButton::Count;
        input.bind(other, b);
        save(other, b);
    }
    input.bind(action, binding);
    save(action, binding);
    return true;
}

void resetBindings(engine::Input& input) {
    input.resetBindings();
    for (int i = 0; i < kActionCount; ++i) {
        // The entries are deleted rather than overwritten, so the next load finds none and uses
        // the defaults.
        engine::prefs().deleteKey(keyPref(static_cast<Action>(i)));
        engine::prefs().deleteKey(padPref(static_cast<Action>(i)));
    }
}

}  // namespace shell
