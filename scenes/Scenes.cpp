#include "scenes/Scenes.h"

#include "engine/SceneRegistry.h"
#include "scenes/BootScene.h"

namespace scenes {

void registerScenes() { engine::SceneRegistry::add(kBootScene, buildBootScene); }

} // namespace scenes
