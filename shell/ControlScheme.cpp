/*
 * Stores the chosen control scheme as its enum number and checks it against the device when
 * reading. Touch and Tilt belong to touch screens, Keyboard and Gamepad to the rest, and switching
 * stays within a pair.
 */
#include "shell/ControlScheme.h"

#include "engine/core/Engine.h"
#include "engine/storage/Prefs.h"
#include "platform/DeviceFacts.h"

namespace shell {

namespace {
constexpr const char* kKey = "ControlScheme";

bool onPhone() { return platform::deviceFacts().touchScreen; }

bool suitsDevice(ControlScheme s) {
    const bool phoneScheme = s == ControlScheme::Touch || s == ControlScheme::Tilt;
    return phoneScheme == onPhone();
}
}  // namespace

ControlScheme storedControlScheme() {
    // The -1 for a missing entry takes the same way out as a number beyond the enum. A stored 1
    // (Tilt) on a desktop yields Keyboard, and the stored number stays as it is.
    const int v = engine::prefs().getInt(kKey, -1);
    const ControlScheme first = onPhone() ? ControlScheme::Touch : ControlScheme::Keyboard;
    if (v < 0 || v > 3) return first;
    const auto s = static_cast<ControlScheme>(v);
    return suitsDevice(s) ? s : first;
}

void storeControlScheme(ControlScheme scheme) { engine::prefs().setInt(kKey, static_cast<int>(scheme)); }

ControlScheme otherControlScheme(ControlScheme scheme) {
    switch (scheme) {
    case ControlScheme::Touch: return ControlScheme::Tilt;
    case ControlScheme::Tilt: return ControlScheme::Touch;
    case ControlScheme::Keyboard: return ControlScheme::Gamepad;
    case ControlScheme::Gamepad: return ControlScheme::Keyboard;
    }
    // Reached only by a value outside the enum.
    return scheme;
}

std::string_view controlSchemeLabel(ControlScheme scheme) {
    switch (scheme) {
    case ControlScheme::Touch: return "TOUCH";
    case ControlScheme::Tilt: return "TILT";
    case ControlScheme::Keyboard: return "KEYBOARD";
    case ControlScheme::Gamepad: return "GAMEPAD";
    }
    return "";
}

}  // namespace shell
