#pragma once
// Turns every active canvas into one frame's triangles (GL-free; the renderer uploads them).
// Each canvas is laid out for the screen size first. Storage, text layouts and glyph
// atlases are kept between frames, so a steady UI allocates nothing once warmed up.
#include "engine/ui/GlyphAtlasCache.h"
#include "engine/ui/PanelSprites.h"
#include "engine/ui/UiMesh.h"

#include <vector>

namespace engine::ui {

class Canvas;

class UiMeshBuilder {
public:
    /// Lays out and meshes all active canvases for a screen of `width` x `height` px.
    void build(int width, int height);
    /// Meshes one canvas, appending to the current mesh (its screen size as set).
    void appendCanvas(Canvas& canvas);

    const UiMesh& mesh() const { return mesh_; }
    UiMesh& mesh() { return mesh_; }
    GlyphAtlasCache& glyphs() { return glyphs_; }
    PanelSprites& panels() { return panels_; }

private:
    UiMesh mesh_;
    GlyphAtlasCache glyphs_;
    PanelSprites panels_;
    std::vector<Canvas*> canvases_;
};

}  // namespace engine::ui
