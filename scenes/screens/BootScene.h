#pragma once

namespace scenes {

/// The boot scene: the persistent objects, the boot controller with its privacy notice, the
/// boot screen behind it and the desktop's splash on top.
void buildBootScene();
/// The objects every scene relies on, kept across loads: the profile store and "Engine"
/// (the click sound's audio source and, as its child, the inactive "loadingScreen"). A
/// second "Engine" removes itself. A track started directly gets them too.
void buildPersistentObjects();
/// After a scene other than the boot scene was opened directly: hides the host's splash and,
/// when the scene waits for the loading screen's go-ahead (callStart has listeners), shows
/// the loading screen once. No load was asked for, so it fills its bar and raises callStart
/// without changing the scene, and the scene starts the way it would after a load.
void coverDirectStart();

}  // namespace scenes
