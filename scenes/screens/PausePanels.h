#pragma once
// The race's pause panel and its retry-after-a-fall panel, wired to its controller, both
// hidden at the start.
//   pausePanel   a full-screen layer: the backdrop "Panel" (clear until the pause dims it) and
//                on it the box "Panel/midPanel" with RESUME, RESTART and HOME. It rests out of
//                sight, a speck below the middle of the screen, for the pause to open from.
//   replayPanel  the seconds left to take the retry ("timerTxt") and the RETRY button.
namespace engine {
class GameObject;
}
namespace race {
class RaceFlow;
}

namespace scenes {

void buildPausePanels(race::RaceFlow& manager, engine::GameObject& hud);

}  // namespace scenes
