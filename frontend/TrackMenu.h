#pragma once
// The first main menu's logic: it hides the loading screen when a load into the menu is
// done, and starts a track behind the loading screen with the race parameters of its mode
// (one lap). A track whose scene is not built yet cannot be picked.
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "shell/GameTypes.h"

#include <string>

namespace frontend {

struct MenuTrack {
    const char* scene;
    const char* title;
    shell::GameModes mode;
};

/// The four tracks, in the menu's order.
inline constexpr MenuTrack kMenuTracks[] = {
    {"ClassicRaceMode", "CLASSIC RACE", shell::GameModes::classicRace},
    {"DriftTrackCheckpoint", "CHECKPOINT", shell::GameModes::checkPoint},
    {"EliminationMode", "ELIMINATION", shell::GameModes::elimination},
    {"TimeTrailMode", "TIME TRIAL", shell::GameModes::timetrail},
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
    void hideLoadingScreen();

    engine::Subscription loaded_;
};

} // namespace frontend
