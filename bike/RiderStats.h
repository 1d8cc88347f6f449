#pragma once
// The in-memory rider stats a race rides with (pedalling power, brake power, throttle
// ceiling). The garage fills them before a race; a stat still at 0 when a race starts is
// taken from the profile ("LegPower", "BrakePower", "MaxSpeed") and kept in the profile
// store component so every reader of the race sees the same value.
#include "shell/PlayerPrefsScript.h"

namespace bike {

/// The stats for this race; fills any that are 0 from the profile first.
shell::UserDataMovement riderStats();

}  // namespace bike
