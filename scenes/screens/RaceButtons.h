#pragma once
// Binds the buttons of a race's screens to its controller by their handler names: every
// button under `root` whose handler is one of the controller's ("CallPause",
// "CallGamePlayResume", "Restart", "GotoHome", "RestartBike", "WV_Btn") calls it, so every
// restart and every home button in the race does the same. Other buttons are left alone.
namespace engine {
class GameObject;
}
namespace race {
class RaceFlow;
}

namespace scenes {

/// How many buttons it bound.
int bindRaceButtons(engine::GameObject& root, race::RaceFlow& manager);

}  // namespace scenes
