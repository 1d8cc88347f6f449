#pragma once
// How the player steers, chosen on the settings page and kept in the profile under
// "ControlScheme": on a phone touch taps or tilt, on a desktop the keyboard or a gamepad.
// A profile that never chose reads the device's first scheme.
#include <string_view>

namespace shell {

enum class ControlScheme { Touch = 0, Tilt = 1, Keyboard = 2, Gamepad = 3 };

/// The stored scheme, when it suits this device; otherwise the device's first one.
ControlScheme storedControlScheme();
void storeControlScheme(ControlScheme scheme);
/// The device's other scheme (touch <-> tilt, keyboard <-> gamepad).
ControlScheme otherControlScheme(ControlScheme scheme);
/// "TOUCH", "TILT", "KEYBOARD", "GAMEPAD".
std::string_view controlSchemeLabel(ControlScheme scheme);

}  // namespace shell
