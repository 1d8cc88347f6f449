#include "engine/ui/FramePainter.h"

#include "engine/core/Engine.h"

namespace engine::ui {

void FramePainter::paint(Engine& engine, glm::ivec2 size, float particleSeconds) {
    const Scene* scenes[] = {&engine.persistentScene(), &engine.activeScene()};
    scene_.render(scenes, size.x, size.y, particleSeconds);
    ui_.draw(size.x, size.y);
}

}  // namespace engine::ui
