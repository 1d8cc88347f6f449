#pragma once
// The backdrop behind the game's full-screen screens (splash, boot, loading, menu): the deep
// blue field with its upper glow, two soft discs and slanted speed stripes.
namespace engine {
class GameObject;
}

namespace scenes {

/// Fills `parent` (a canvas or a stretched rect) with the backdrop; the base catches touches,
/// so nothing under the screen can be pressed.
void addMenuBackdrop(engine::GameObject& parent);

}  // namespace scenes
