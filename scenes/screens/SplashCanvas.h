#pragma once
// The desktop's splash: the backdrop, the emblem and the title on a canvas above every other
// screen, carrying the SplashScreen behaviour that removes it once the host's splash is hidden.
namespace engine {
class GameObject;
}

namespace scenes {

/// Builds the splash canvas "Splash".
engine::GameObject& buildSplashScreen();

}  // namespace scenes
