#include "scenes/Scenes.h"

#include "engine/SceneRegistry.h"
#include "scenes/BootScene.h"
#include "scenes/MainMenuScene.h"
#include "scenes/ShowroomScene.h"
#include "scenes/TrackBuilder.h"
#include "shell/Scenes.h"
#include "scenes/UiGalleryScene.h"

namespace scenes {

void registerScenes() {
    engine::SceneRegistry::add(kBootScene, buildBootScene);
    engine::SceneRegistry::add(kUiGalleryScene, buildUiGalleryScene);
    engine::SceneRegistry::add(kShowroomScene, buildShowroomScene);
    engine::SceneRegistry::add(shell::kMainMenuScene, buildMainMenuScene);
    engine::SceneRegistry::add(shell::kClassicScene, [] { buildTrack(shell::kClassicScene); });
}

} // namespace scenes
