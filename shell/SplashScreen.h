#pragma once
// The desktop's stand-in for the phone host's splash view: a full-screen canvas on top of
// everything that stays, across scene loads, until the host's splash is hidden, and then
// removes itself. On a host that draws its own splash it goes at once.
#include "engine/core/Behaviour.h"

namespace engine {
class GameObject;
}

namespace shell {

/// Draw order of the splash: above every other screen.
inline constexpr int kSplashSortOrder = 100;

class SplashScreen final : public engine::Behaviour {
public:
    void awake() override;
    void update() override;

private:
    static bool hostSplashVisible();
};

}  // namespace shell
