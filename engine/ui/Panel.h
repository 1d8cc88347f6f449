#pragma once
// A house panel: a soft shadow under a rounded face with a line round its edge. The face fills
// the object's rect and takes touches; the shadow spreads round it and drops below. Where the
// face is big enough, the three are one baked sprite (PanelSprites) drawn once; a smaller face
// draws them one by one, as three Images would. The face's colour is the graphic's colour.
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/PanelSprites.h"

namespace engine::ui {

class Panel final : public Graphic {
public:
    Panel();

    glm::vec4 edgeColor() const { return edge_; }
    void setEdgeColor(const glm::vec4& c) { edge_ = c; }
    /// The shadow's alpha and how far it drops below the face (canvas units, 0 to its spread).
    void setShadow(float alpha, float drop);
    /// Canvas units per pixel of the face's rounded sprite (0.75: corners of 24 units).
    void setRadiusScale(float s);
    /// The look it draws with now (its face the drawn colour).
    PanelLook look() const;

    void appendMesh(UiDrawContext& ctx, const Rect& rect, const glm::mat3& toScreen) override;

private:
    void appendLayers(UiDrawContext& ctx, const Rect& rect, const glm::mat3& toScreen, const PanelLook& look);

    glm::vec4 edge_{1.f};
    float shadowAlpha_ = 0.5f, shadowDrop_ = 0.f, radiusScale_ = 1.f;
    Image shadow_, face_, edgeLine_, whole_;
};

}  // namespace engine::ui
