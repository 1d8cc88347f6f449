#pragma once
// The garage inside the menu's garage panel: the bicycle on its turntable (a 3D stage with its
// own camera, shown while the garage is), the browse arrows, the lock and the unlock button,
// the four upgrade tracks with their bars and prices, and the service bar; all run by the
// panel's SelectionManager.
namespace engine {
class GameObject;
}
namespace frontend {
class startScript;
}

namespace scenes {

/// Fills `garage` (the menu's "storePanel", with its service and race buttons already built).
void buildGaragePanel(engine::GameObject& garage, frontend::startScript& menu);

}  // namespace scenes
