#pragma once
// A sprite (or a plain colour) filling its rect.
//   Simple  the whole sprite stretched over the rect (or fitted, with preserveAspect);
//   Sliced  9-slice: the corners keep their size (border pixels x borderScale canvas units,
//           shrunk when the rect is too small), edges and centre stretch;
//   Filled  part of the sprite, as a progress bar or gauge: Horizontal (from Left or Right),
//           Vertical (from Bottom or Top) or Radial360 (sweeping from the Bottom, Right, Top
//           or Left edge's middle, clockwise or not). fillAmount is clamped to 0..1.
//           A linear fill of a 9-sliced sprite keeps the slices and is cut at the fill edge.
// The radial sweep runs in the rect's normalised square, so each eighth of a turn covers
// exactly an eighth of the rect whatever its aspect.
#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/SpriteSheet.h"

namespace engine::ui {

enum class ImageType { Simple, Sliced, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };
enum class FillOrigin { Bottom, Right, Top, Left };

class Image final : public Graphic {
public:
    Image();

    const Sprite& sprite() const { return sprite_; }
    void setSprite(const Sprite& s) { sprite_ = s; }
    void setSprite(BuiltinSprite s) { sprite_ = SpriteSheet::builtin().sprite(s); }
    ImageType type() const { return type_; }
    void setType(ImageType t) { type_ = t; }

    FillMethod fillMethod() const { return fillMethod_; }
    void setFillMethod(FillMethod m) { fillMethod_ = m; }
    FillOrigin fillOrigin() const { return fillOrigin_; }
    void setFillOrigin(FillOrigin o) { fillOrigin_ = o; }
    bool fillClockwise() const { return fillClockwise_; }
    void setFillClockwise(bool cw) { fillClockwise_ = cw; }
    /// 0..1; values outside are clamped, NaN reads 0.
    float fillAmount() const { return fillAmount_; }
    void setFillAmount(float f);

    /// Canvas units per sprite border pixel in Sliced mode (0.5 halves the corner radius).
    float borderScale() const { return borderScale_; }
    void setBorderScale(float s) { borderScale_ = s > 0.f ? s : borderScale_; }
    bool fillCenter() const { return fillCenter_; }
    void setFillCenter(bool f) { fillCenter_ = f; }
    /// Simple mode: fit the sprite's aspect inside the rect instead of stretching.
    bool preserveAspect() const { return preserveAspect_; }
    void setPreserveAspect(bool p) { preserveAspect_ = p; }

    void appendMesh(UiDrawContext& ctx, const Rect& rect, const glm::mat3& toScreen) override;

private:
    void appendSimple(UiDrawContext& ctx, Rect rect, const glm::mat3& m, std::uint32_t rgba) const;
    void appendSliced(UiDrawContext& ctx, const Rect& rect, const glm::mat3& m, std::uint32_t rgba,
                      const Rect& clip) const;
    void appendLinearFill(UiDrawContext& ctx, const Rect& rect, const glm::mat3& m, std::uint32_t rgba) const;
    void appendRadialFill(UiDrawContext& ctx, const Rect& rect, const glm::mat3& m, std::uint32_t rgba) const;

    Sprite sprite_;
    ImageType type_ = ImageType::Simple;
    FillMethod fillMethod_ = FillMethod::Horizontal;
    FillOrigin fillOrigin_ = FillOrigin::Left;
    bool fillClockwise_ = true;
    float fillAmount_ = 1.f;
    float borderScale_ = 1.f;
    bool fillCenter_ = true;
    bool preserveAspect_ = false;
};

}  // namespace engine::ui
