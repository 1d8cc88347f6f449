#pragma once
// The win and the loss panel of a classic race, wired to its controller: the headline, the
// average speed, the podium with its prizes, the bonus collected, and the buttons to
// double the prize, ride again or go home. Both start hidden.
namespace engine {
class GameObject;
}
namespace race {
class RaceManager;
}

namespace scenes {

void buildResultPanels(race::RaceManager& manager, engine::GameObject& hud);

}  // namespace scenes
