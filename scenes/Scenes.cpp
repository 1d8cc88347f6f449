/*
 * Fills the engine's scene registry with a builder per scene name. The plain screens each have
 * their own function, while the tracks share one builder and take their names from the race mode
 * table.
 */
#include "scenes/Scenes.h"

#include "engine/core/SceneRegistry.h"
#include "racemodel/RaceModes.h"
#include "scenes/screens/BootScene.h"
#include "scenes/screens/MainMenuScene.h"
#include "scenes/screens/ShowroomScene.h"
#include "scenes/screens/UiGalleryScene.h"
#include "scenes/tracks/TrackBuilder.h"
#include "shell/Scenes.h"

namespace scenes {

void registerScenes() {
    engine::SceneRegistry::add(kBootScene, buildBootScene);
    engine::SceneRegistry::add(kUiGalleryScene, buildUiGalleryScene);
    engine::SceneRegistry::add(kShowroomScene, buildShowroomScene);
    engine::SceneRegistry::add(shell::kMainMenuScene, buildMainMenuScene);
    // The lambda copies the mode, so a builder run later does not depend on the loop variable.
    for (const racemodel::RaceMode& row : racemodel::kRaceModes)
        engine::SceneRegistry::add(row.scene, [mode = row.mode] { buildTrack(mode); });
}

}  // namespace scenes
