/*
 * Turns an image into textured triangles for the UI mesh. appendMesh() packs the colour, selects
 * the sprite's texture and branches on the image type; geometry is built in local coordinates and
 * goes through the matrix only in vertex(). Sliced and linear fills share appendClipped(), which
 * trims a quad and its texture coordinates together, so a partial fill reveals the sprite rather
 * than squeezing it. Radial fills build a triangle fan around the centre instead.
 */
#include "engine/ui/Image.h"

#include "engine/ui/UiDrawContext.h"
#include "engine/ui/UiMesh.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine::ui {

namespace {
constexpr float kPi = std::numbers::pi_v<float>;

// The third component of 1 makes the matrix's translation apply to the point.
UiVertex vertex(const glm::mat3& m, glm::vec2 local, glm::vec2 uv, std::uint32_t rgba) {
    return UiVertex{glm::vec2(m * glm::vec3(local, 1.f)), uv, rgba};
}

// A quad covering `r` with texture coordinates `uvMin`..`uvMax`.
void addRect(UiMesh& mesh, const glm::mat3& m, const Rect& r, glm::vec2 uvMin, glm::vec2 uvMax, std::uint32_t rgba) {
    // Empty and inverted rects are dropped here, so callers may pass collapsed cells.
    if (r.size.x <= 0.f || r.size.y <= 0.f) return;
    const glm::vec2 lo = r.min, hi = r.max();
    mesh.addQuad(vertex(m, lo, uvMin, rgba), vertex(m, {hi.x, lo.y}, {uvMax.x, uvMin.y}, rgba),
                 vertex(m, hi, uvMax, rgba), vertex(m, {lo.x, hi.y}, {uvMin.x, uvMax.y}, rgba));
}

// The part of quad `r` inside `clip`, texture coordinates cut to match.
void appendClipped(UiMesh& mesh, const glm::mat3& m, const Rect& r, glm::vec2 uvMin, glm::vec2 uvMax,
                   std::uint32_t rgba, const Rect& clip) {
    const glm::vec2 lo = glm::max(r.min, clip.min), hi = glm::min(r.max(), clip.max());
    if (hi.x <= lo.x || hi.y <= lo.y || r.size.x <= 0.f || r.size.y <= 0.f) return;
    // Fractions of the original quad that survive the cut: a quad from 0 to 100 clipped at 40 ends
    // at 0.4 of its texture span. The size check above also keeps this division away from zero.
    const glm::vec2 t0 = (lo - r.min) / r.size, t1 = (hi - r.min) / r.size;
    addRect(mesh, m, Rect{lo, hi - lo}, glm::mix(uvMin, uvMax, t0), glm::mix(uvMin, uvMax, t1), rgba);
}

// Where the ray from the centre at `angle` (radians, counter-clockwise from +x) leaves the
// square [-1, 1]^2.
glm::vec2 squareEdge(float angle) {
    const glm::vec2 d(std::cos(angle), std::sin(angle));
    // Dividing by the larger component pushes the direction out to the border: 45 degrees gives
    // (1, 1), 30 degrees about (1, 0.58). Sine and cosine are never both zero, so the divisor is
    // not either.
    return d / std::max(std::abs(d.x), std::abs(d.y));
}

float originAngle(FillOrigin o) {
    switch (o) {
    case FillOrigin::Right: return 0.f;
    case FillOrigin::Top: return 0.5f * kPi;
    case FillOrigin::Left: return kPi;
    case FillOrigin::Bottom: return 1.5f * kPi;
    }
    return 1.5f * kPi;
}
}  // namespace

Image::Image() { sprite_ = SpriteSheet::builtin().sprite(BuiltinSprite::White); }

// std::clamp would let NaN through, so it is turned into an empty fill first.
void Image::setFillAmount(float f) { fillAmount_ = std::isnan(f) ? 0.f : std::clamp(f, 0.f, 1.f); }

void Image::appendMesh(UiDrawContext& ctx, const Rect& rect, const glm::mat3& toScreen) {
    const std::uint32_t rgba = UiVertex::pack(drawColor());
    if ((rgba >> 24) == 0) return;  // fully transparent: nothing to draw
    ctx.mesh.useTexture(sprite_.texture);
    switch (type_) {
    case ImageType::Simple: appendSimple(ctx, rect, toScreen, rgba); break;
    // The rect doubles as its own clip, so nothing is cut.
    case ImageType::Sliced: appendSliced(ctx, rect, toScreen, rgba, rect); break;
    case ImageType::Filled:
        if (fillMethod_ == FillMethod::Radial360) appendRadialFill(ctx, rect, toScreen, rgba);
        else appendLinearFill(ctx, rect, toScreen, rgba);
        break;
    }
}

void Image::appendSimple(UiDrawContext& ctx, Rect rect, const glm::mat3& m, std::uint32_t rgba) const {
    if (preserveAspect_ && sprite_.size.x > 0.f && sprite_.size.y > 0.f) {
        // The smaller ratio fits the whole sprite inside: 100x50 in an 80x80 rect scales by 0.8 to
        // 80x40, centred with 20 units free above and below.
        const float s = std::min(rect.size.x / sprite_.size.x, rect.size.y / sprite_.size.y);
        const glm::vec2 fitted = sprite_.size * s;
        rect = Rect{rect.center() - fitted * 0.5f, fitted};
    }
    addRect(ctx.mesh, m, rect, sprite_.uvMin, sprite_.uvMax, rgba);
}

void Image::appendSliced(UiDrawContext& ctx, const Rect& rect, const glm::mat3& m, std::uint32_t rgba,
                         const Rect& clip) const {
    if (!sprite_.hasBorder()) {
        appendClipped(ctx.mesh, m, rect, sprite_.uvMin, sprite_.uvMax, rgba, clip);
        return;
    }
    // Borders in canvas units; when they do not fit, shrink them in proportion.
    glm::vec4 b = sprite_.border * borderScale_;
    // Each axis shrinks on its own. Borders of 20 and 20 in a rect 30 wide scale by 0.75 to 15
    // each, which leaves a middle column of zero width that is later dropped.
    const float sx = b.x + b.z > rect.size.x ? rect.size.x / (b.x + b.z) : 1.f;
    const float sy = b.y + b.w > rect.size.y ? rect.size.y / (b.y + b.w) : 1.f;
    b.x *= sx, b.z *= sx, b.y *= sy, b.w *= sy;

    const glm::vec2 uvSpan = sprite_.uvMax - sprite_.uvMin;
    // Taken from the unscaled border, so a corner shows its full artwork however much borderScale_
    // or the shrinking changes its drawn size.
    const glm::vec4 ub = sprite_.border / glm::vec4(sprite_.size, sprite_.size);  // border as uv fractions
    const float xs[4] = {rect.min.x, rect.min.x + b.x, rect.max().x - b.z, rect.max().x};
    const float ys[4] = {rect.min.y, rect.min.y + b.y, rect.max().y - b.w, rect.max().y};
    const float us[4] = {sprite_.uvMin.x, sprite_.uvMin.x + ub.x * uvSpan.x, sprite_.uvMax.x - ub.z * uvSpan.x,
                         sprite_.uvMax.x};
    const float vs[4] = {sprite_.uvMin.y, sprite_.uvMin.y + ub.y * uvSpan.y, sprite_.uvMax.y - ub.w * uvSpan.y,
                         sprite_.uvMax.y};
    for (int j = 0; j < 3; ++j) {
        for (int i = 0; i < 3; ++i) {
            if (i == 1 && j == 1 && !fillCenter_) continue;
            Rect cell{{xs[i], ys[j]}, {xs[i + 1] - xs[i], ys[j + 1] - ys[j]}};
            glm::vec2 uv0{us[i], vs[j]}, uv1{us[i + 1], vs[j + 1]};
            // Exactly one middle index picks the four sides; corners keep their full cells, and
            // the centre was skipped above.
            if (!fillCenter_ && sprite_.band > 0.f && (i == 1) != (j == 1)) {
                // A side of a hollow frame: only its outer band holds anything.
                const int axis = i == 1 ? 1 : 0, side = (i == 1 ? j : i) == 0 ? 0 : 1;
                // A band of 4 at border scale 2 is 8 units deep, shrunk with its axis and never
                // deeper than the cell.
                const float depth = std::min(sprite_.band * borderScale_ * (axis == 0 ? sx : sy), cell.size[axis]);
                const float uvDepth = std::min(sprite_.band / sprite_.size[axis], 1.f) * uvSpan[axis];
                // The outer edge is at the cell's minimum for the left and bottom sides and at its
                // maximum for the others, so the trim keeps the matching end of both position and
                // texture.
                if (side == 0) {
                    cell.size[axis] = depth;
                    uv1[axis] = std::min(uv1[axis], uv0[axis] + uvDepth);
                } else {
                    // The new minimum is measured from the old far edge, so it has to be set
                    // before the size changes.
                    cell.min[axis] = cell.max()[axis] - depth;
                    cell.size[axis] = depth;
                    uv0[axis] = std::max(uv0[axis], uv1[axis] - uvDepth);
                }
            }
            appendClipped(ctx.mesh, m, cell, uv0, uv1, rgba, clip);
        }
    }
}

void Image::appendLinearFill(UiDrawContext& ctx, const Rect& rect, const glm::mat3& m, std::uint32_t rgba) const {
    if (fillAmount_ <= 0.f) return;
    // The filled part of the rect; a 9-sliced sprite keeps its corners and is cut at the
    // fill's edge, so a rounded bar stays rounded at its start.
    Rect part = rect;
    const int axis = fillMethod_ == FillMethod::Horizontal ? 0 : 1;
    const bool fromFar = axis == 0 ? fillOrigin_ == FillOrigin::Right : fillOrigin_ == FillOrigin::Top;
    part.size[axis] = rect.size[axis] * fillAmount_;
    // Filling from the right or top anchors the part at the far edge: a quarter of a rect from 0
    // to 200 covers 150 to 200.
    if (fromFar) part.min[axis] = rect.max()[axis] - part.size[axis];
    // The slices are laid out for the whole rect and `part` only clips them; passing it as the
    // rect would move the far corners along with the fill.
    if (sprite_.hasBorder()) appendSliced(ctx, rect, m, rgba, part);
    else appendClipped(ctx.mesh, m, rect, sprite_.uvMin, sprite_.uvMax, rgba, part);
}

void Image::appendRadialFill(UiDrawContext& ctx, const Rect& rect, const glm::mat3& m, std::uint32_t rgba) const {
    if (fillAmount_ <= 0.f || rect.size.x <= 0.f || rect.size.y <= 0.f) return;
    const float dir = fillClockwise_ ? -1.f : 1.f;
    const float a0 = originAngle(fillOrigin_);
    const float a1 = a0 + dir * 2.f * kPi * fillAmount_;

    // The swept outline: the start, every square corner passed, the end.
    float angles[7];
    int n = 0;
    angles[n++] = a0;
    const float quarter = 0.5f * kPi;
    const float k = (a0 - 0.25f * kPi) / quarter;
    // The first corner strictly past the start in the sweep's direction. From Bottom, 270 degrees,
    // k is 2.5, giving 225 clockwise and 315 counter-clockwise.
    float corner = 0.25f * kPi + quarter * (fillClockwise_ ? std::ceil(k) - 1.f : std::floor(k) + 1.f);
    // Stopping at 6 reserves the last entry for the end angle. Half a clockwise turn from Top
    // collects 90, 45, -45 and -90 degrees, which makes three triangles.
    while (n < 6 && (fillClockwise_ ? corner > a1 : corner < a1)) {
        angles[n++] = corner;
        corner += dir * quarter;
    }
    angles[n++] = a1;

    const glm::vec2 center = rect.center(), half = rect.size * 0.5f;
    const glm::vec2 uvMid = (sprite_.uvMin + sprite_.uvMax) * 0.5f, uvHalf = (sprite_.uvMax - sprite_.uvMin) * 0.5f;
    // Maps a point of the [-1, 1] square to the rect and to the sprite with the same factors, so
    // the texture stays in place while the sweep grows.
    auto at = [&](glm::vec2 q) { return vertex(m, center + q * half, uvMid + q * uvHalf, rgba); };
    const UiVertex c = at(glm::vec2(0.f));
    // Corners are outline points of their own because a straight edge between two neighbouring
    // sides would cut the rect's corner off.
    for (int i = 0; i + 1 < n; ++i) {
        UiVertex p = at(squareEdge(angles[i])), q = at(squareEdge(angles[i + 1]));
        ctx.mesh.addTriangle(c, p, q);
    }
}

}  // namespace engine::ui
