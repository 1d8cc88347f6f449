/*
 * Starts a glyph frame, empties the mesh, then gathers the active canvases and has each live,
 * enabled Graphic append its triangles to the one shared mesh. A later canvas lands after an
 * earlier one and so draws over it.
 */
#include "engine/ui/UiMeshBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiDrawContext.h"

namespace engine::ui {

void UiMeshBuilder::build(int width, int height) {
    glyphs_.beginFrame();
    mesh_.clear();
    Canvas::collectActive(canvases_);
    for (Canvas* canvas : canvases_) {
        canvas->setScreenSize(width, height);
        appendCanvas(*canvas);
    }
}

void UiMeshBuilder::appendCanvas(Canvas& canvas) {
    UiDrawContext ctx{mesh_, glyphs_, canvas.scaleFactor(), &panels_};
    canvas.forEachInDrawOrder([&](GameObject& obj, const Rect& rect, const glm::mat3& toScreen) {
        // An object may carry several graphics, which append in component order.
        for (const auto& c : obj.components()) {
            auto* g = dynamic_cast<Graphic*>(c.get());
            if (g && g->alive() && g->enabled()) g->appendMesh(ctx, rect, toScreen);
        }
    });
}

}  // namespace engine::ui
