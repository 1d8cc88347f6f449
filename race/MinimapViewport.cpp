/*
 * Turns the frame's rectangle on the HUD into the camera's viewport late in each frame, and
 * switches the camera on and off together with this component. Layer masks are edited once, at
 * start, so a camera added afterwards keeps the mask it came with.
 */
#include "race/MinimapViewport.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace race {

void MinimapViewport::start() { hideLayerFromOtherCameras(); }

// The map shows only while its frame does (the HUD hides it once the race is over).
void MinimapViewport::onEnable() {
    if (camera) camera->enabled = true;
}

void MinimapViewport::onDisable() {
    if (camera) camera->enabled = false;
}

void MinimapViewport::hideLayerFromOtherCameras() const {
    engine::Engine& e = engine::Engine::current();
    // Clears a single bit in each mask, so whatever else those cameras draw is unaffected.
    for (engine::Scene* s : {&e.persistentScene(), &e.activeScene()})
        for (const auto& o : s->objects())
            if (auto* cam = o->getComponent<engine::Camera>(); cam && cam != camera.get())
                cam->cullingMask &= ~(1u << kMinimapLayer);
}

void MinimapViewport::lateUpdate() {
    if (!camera || !frame) return;
    const engine::ui::Canvas* canvas = engine::ui::Canvas::rootOf(frame->transform());
    if (!canvas) return;
    const glm::vec2 screen = glm::vec2(canvas->screenSize());
    if (screen.x <= 0.f || screen.y <= 0.f) return;
    const engine::ui::Rect r = frame->screenRect();
    // The viewport is in fractions of the screen: a frame 480 wide starting at x 1440 on a 1920
    // wide screen gives x 0.75 and width 0.25.
    camera->rect = {r.min.x / screen.x, r.min.y / screen.y, r.size.x / screen.x, r.size.y / screen.y};
}

}  // namespace race
