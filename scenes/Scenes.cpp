#include "scenes/Scenes.h"

#include "engine/core/SceneRegistry.h"
#include "scenes/screens/BootScene.h"
#include "scenes/screens/MainMenuScene.h"
#include "scenes/screens/ShowroomScene.h"
#include "scenes/tracks/TrackBuilder.h"
#include "shell/Scenes.h"
#include "scenes/screens/UiGalleryScene.h"

namespace scenes {

void registerScenes() {
    engine::SceneRegistry::add(kBootScene, buildBootScene);
    engine::SceneRegistry::add(kUiGalleryScene, buildUiGalleryScene);
    engine::SceneRegistry::add(kShowroomScene, buildShowroomScene);
    engine::SceneRegistry::add(shell::kMainMenuScene, buildMainMenuScene);
    engine::SceneRegistry::add(shell::kClassicScene, [] { buildTrack(shell::kClassicScene); });
}

} // namespace scenes
