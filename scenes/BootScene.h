#pragma once

namespace scenes {

/// The boot scene: the persistent objects that live for the whole run.
void buildBootScene();
/// The objects every scene relies on (the profile store), made once and kept across loads;
/// a track started directly gets them too.
void buildPersistentObjects();

} // namespace scenes
