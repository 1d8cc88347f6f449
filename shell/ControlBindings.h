#pragma once
// The desktop player's own key and pad button for each action, kept in the profile as strings:
// "KeyBinding_<Action>" holds a key name ("z", "space", "none") and "PadBinding_<Action>" a pad
// button name ("leftshoulder", "south", "none"). What a profile does not hold, or holds and
// the game cannot read, stays at the action's default.
//
// The keys that always work (the arrows, X, B, R, F/V, E/Q, Escape, Return, F3, F11) cannot be
// bound: they keep their one meaning. Binding a key or button another action has takes it
// from that action, so no press means two things.
#include "engine/input/Input.h"

#include <string>

namespace shell {

/// The profile's bindings, into `input` (every action: stored or default).
void applyStoredBindings(engine::Input& input);
/// Binds `binding` to `action` in `input` and the profile; the key or button leaves any other
/// action that had it. False, with nothing changed, for a key that cannot be bound.
bool storeBinding(engine::Input& input, engine::Action action, engine::Binding binding);
/// Every action back to its default, in `input` and the profile.
void resetBindings(engine::Input& input);
/// A key that keeps its fixed meaning and cannot be bound.
bool reservedKey(engine::Key key);
/// How the game shows a key: "Z", "SPACE"; "-" for none.
std::string keyLabel(engine::Key key);
/// How the game shows a pad button: "A", "LB", "RT", "START"; "-" for none.
std::string padLabel(engine::GamepadButton button);

}  // namespace shell
