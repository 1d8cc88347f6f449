#pragma once
// The loading screen's art: a full-screen canvas over everything but the splash, with a
// bicycle whose wheels and pedals turn while it rides on the spot, and the progress bar.
namespace engine {
class GameObject;
}
namespace shell {
class LoadingScript;
}

namespace scenes {

/// Draw order of the loading screen: above menus and the race HUD, below the splash.
inline constexpr int kLoadingScreenSortOrder = 50;

/// Builds "loadingScreen" under `engineObject`, inactive, with its LoadingScript wired to
/// the bar ("loadingBar") and the three bicycle loops.
shell::LoadingScript& buildLoadingScreen(engine::GameObject& engineObject);

}  // namespace scenes
