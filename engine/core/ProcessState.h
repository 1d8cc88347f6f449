#pragma once
// The game's process-wide fields live as statics of the classes that own them. Each owner
// registers a reset here so that every test (and every fresh start) begins from the same
// process state.
#include <functional>

namespace engine {

/// Registers `reset`; returns true so it can initialise a static.
bool registerProcessReset(std::function<void()> reset);
/// Runs every registered reset, in registration order.
void resetProcessState();

}  // namespace engine
