#pragma once
// What a graphic needs to add itself to a frame's mesh.
namespace engine::ui {

class UiMesh;
class GlyphAtlasCache;
class PanelSprites;

struct UiDrawContext {
    UiMesh& mesh;
    GlyphAtlasCache& glyphs;
    float scaleFactor = 1.f;         // screen pixels per canvas unit of the canvas being drawn
    PanelSprites* panels = nullptr;  // without them, panels draw their layers one by one
};

}  // namespace engine::ui
