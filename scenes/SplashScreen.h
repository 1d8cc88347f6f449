#pragma once
// The desktop's stand-in for the phone host's splash view: a full-screen canvas on top of
// everything that stays, across scene loads, until the host's splash is hidden, and then
// removes itself. On a host that draws its own splash it goes at once.
#include "engine/Behaviour.h"

namespace engine {
class GameObject;
}

namespace scenes {

/// Draw order of the splash: above every other screen.
inline constexpr int kSplashSortOrder = 100;

class SplashScreen final : public engine::Behaviour {
public:
    void awake() override;
    void update() override;

    /// Builds the splash canvas "Splash" with this behaviour on it.
    static engine::GameObject& build();

private:
    static bool hostSplashVisible();
};

} // namespace scenes
