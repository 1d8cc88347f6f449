#pragma once
// What a graphic needs to add itself to a frame's mesh.
namespace engine::ui {

class UiMesh;
class GlyphAtlasCache;

struct UiDrawContext {
    UiMesh& mesh;
    GlyphAtlasCache& glyphs;
    float scaleFactor = 1.f;  // screen pixels per canvas unit of the canvas being drawn
};

}  // namespace engine::ui
