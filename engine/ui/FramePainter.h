#pragma once
// Paints one frame of an engine onto the current GL target: the 3D pass over the persistent
// and the active scene (at the engine's render scale), then every active canvas on top at full
// size. The game's window, the benchmarks and
// the picture-taking tests all draw a frame this way.
#include "engine/render/SceneRenderer.h"
#include "engine/render/SceneTarget.h"
#include "engine/ui/UiRenderer.h"

#include <glm/glm.hpp>

namespace engine {
class Engine;
}

namespace engine::ui {

class FramePainter {
public:
    /// False when the 3D renderer could not make its GL resources.
    bool ok() const { return scene_.ok(); }
    /// Draws `engine`'s frame for a `size` px framebuffer; particles advance `particleSeconds`.
    void paint(Engine& engine, glm::ivec2 size, float particleSeconds);
    /// The 3D pass: its statistics, and the overlay draws with it.
    SceneRenderer& sceneRenderer() { return scene_; }

private:
    SceneRenderer scene_;
    SceneTarget target_;
    UiRenderer ui_;
};

}  // namespace engine::ui
