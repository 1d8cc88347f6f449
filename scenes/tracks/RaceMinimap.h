#pragma once
// The minimap of a track scene: the course as a ribbon seen from above by its own camera,
// the player's marker and the opponents' dots, shown inside `frame` on the HUD.
namespace engine {
class GameObject;
}

namespace scenes {

class TrackLayout;

void buildRaceMinimap(const TrackLayout& track, engine::GameObject& frame);

}  // namespace scenes
