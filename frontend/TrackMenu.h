#pragma once
// The first main menu's logic: it hides the loading screen when a load into the menu is
// done, and starts a track behind the loading screen with the race parameters of its mode
// (one lap). A track whose scene is not built yet cannot be picked.
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "racemodel/RaceModes.h"
#include "shell/GameTypes.h"

#include <string>

namespace frontend {

struct MenuTrack {
    const char* scene;
    const char* title;
    shell::GameModes mode;
};

/// A card of the menu: the track of `mode`, under `title`.
constexpr MenuTrack menuTrack(shell::GameModes mode, const char* title) {
    return {racemodel::raceMode(mode).scene, title, mode};
}

/// The four tracks, in the menu's order.
inline constexpr MenuTrack kMenuTracks[] = {
    menuTrack(shell::GameModes::classicRace, "CLASSIC RACE"),
    menuTrack(shell::GameModes::checkPoint, "CHECKPOINT"),
    menuTrack(shell::GameModes::elimination, "ELIMINATION"),
    menuTrack(shell::GameModes::timetrail, "TIME TRIAL"),
};

class TrackMenu final : public engine::Behaviour {
public:
    void awake() override;
    void onDestroy() override;

    /// Handler name of the button that starts `scene` ("Play_ClassicRaceMode").
    static std::string handlerFor(const std::string& scene);
    /// Sets the mode and its race parameters, then loads the track behind the loading screen.
    void PlayTrack(const MenuTrack& track);

private:
    engine::Subscription loaded_;
};

}  // namespace frontend
