#pragma once
// The loading screen, on "Engine/loadingScreen". Every scene change runs behind it: when it
// becomes active it waits 1 s, replaces the scene with `level` (if one was asked for), fills
// its bar by 0.01 a frame (about 100 frames: the bar counts frames, not load progress),
// waits 2 s more and then raises `callStart`. It stays up until a listener of the new scene
// hides it, so a scene change takes at least 3 s plus about 100 frames.
//
// Shown with no level ever asked for (a track opened directly), it fills its bar and raises
// `callStart` without changing the scene.
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"

#include <optional>
#include <string>

namespace engine::ui {
class Image;
}

namespace shell {

class LoopMotion;

class LoadingScript : public engine::Behaviour {
public:
    engine::Ref<engine::ui::Image> loadingBar;               // filled image, 0..1
    engine::Ref<LoopMotion> wheel_front, wheel_rear, padel;  // the bicycle drawn on the screen

    /// The scene to load next: none before the first request, empty after each load.
    static std::optional<std::string> level;
    /// The loading screen, once it has first been shown.
    static engine::Ref<LoadingScript> loadingScript;
    /// Raised when a load has finished and the new scene may begin. Listeners subscribe when
    /// they are created and drop the subscription when they are destroyed.
    static engine::Event<> callStart;
    /// Cleared when a load is asked for; set by the track intro when it takes over (its
    /// camera moves only while this is set).
    static bool callUpdate;

    /// Frames the bar takes to fill.
    static constexpr int kFillFrames = 100;

    void awake() override;
    void onEnable() override;

    /// Show or hide the loading screen.
    void LoadingTrue();
    void LoadingFalse();
    /// Hides the loading screen, if one has been shown: what a scene does once it has taken over.
    static void hide();

private:
    engine::Routine Loading();
    void playBicycle();
};

}  // namespace shell
