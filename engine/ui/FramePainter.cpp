/*
 * Renders both scenes at the size target_.begin() returns, composes that result, then draws the UI
 * over it at full framebuffer size.
 */
#include "engine/ui/FramePainter.h"

#include "engine/core/Engine.h"

namespace engine::ui {

void FramePainter::paint(Engine& engine, glm::ivec2 size, float particleSeconds) {
    const Scene* scenes[] = {&engine.persistentScene(), &engine.activeScene()};
    const glm::ivec2 scene = target_.begin(size, engine.renderScale());
    scene_.render(scenes, scene.x, scene.y, particleSeconds);
    target_.compose();
    ui_.draw(size.x, size.y);
}

}  // namespace engine::ui
