#pragma once
// The win and the loss panel of a race, wired to its mode's controller: the mode's two lines
// above the podium (the classic race's headline and average speed, the checkpoint race's
// leader speed and distance, the elimination race's earnings and leader speed; the time trial
// has a fixed headline), the podium with its prizes, the bonus collected, and the buttons to
// double the prize, ride again or go home. Both start hidden.
namespace engine {
class GameObject;
}
namespace race {
class RaceFlow;
}

namespace scenes {

void buildResultPanels(race::RaceFlow& manager, engine::GameObject& hud);

}  // namespace scenes
