#pragma once

namespace scenes {

/// The boot scene: the persistent objects that live for the whole run.
void buildBootScene();

} // namespace scenes
