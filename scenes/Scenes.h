#pragma once
// Every scene of the game, registered by name.

namespace scenes {

/// The first scene of a run.
inline constexpr const char* kBootScene = "Boot";

/// Registers every scene builder with the engine's scene registry.
void registerScenes();

}  // namespace scenes
